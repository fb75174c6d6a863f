// Rotation.cpp - the Rotation element class.
#include <kel_gui_scenegraph/Rotation.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

// The class's bindings against the schema, checked once here rather than in every includer.
static_assert(detail::bindingsAgreeWithSchema<Rotation::Impl>(),
              "the fields of Rotation::Impl disagree with the schema");
// The builder holds fields of its own, so they are checked apart from the element's; a
// disagreement in either stops the build.
static_assert(detail::bindingsAgreeWithSchema<Rotation::Impl::BuilderImpl>(),
              "the fields of Rotation::Impl::BuilderImpl disagree with the schema");
static_assert(detail::membersAgreeWithSchema<Rotation::Constrainables>(),
              "the members of Rotation::Constrainables disagree with the schema");

const orv::meta::Class& Rotation::metaClass() { return detail::metaClassOf<Impl>(); }

// The address is the identity, not the value 0. The local static exists once, so each call gives
// the same pointer, and other element classes give a different one because each has its own
// static.
const void* Rotation::Uuid() {
    static const char identity = 0;
    return &identity;
}

Rotation Rotation::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Rotation>(model, uuid);
}

Rotation::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

// A destructor's body runs before the members and the base are destroyed, so the element is marked
// while its fields still exist.
Rotation::Impl::~Impl() { markDeleting(); }

// The handle is built from a non-const Impl, hence the cast. A const element can therefore hand
// out a handle through which it can be changed.
Rotation Rotation::Impl::This() const { return Rotation(const_cast<Impl*>(this)); }

// The base gets only the builder's owner; the values are taken in the body, once the base and the
// fields have been constructed.
Rotation::Impl::Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid) : ElementImplBase(builder.owner(), uuid) {
    takeValuesOf(builder);
}

void Rotation::Impl::cascadeCreation(BuilderImpl& builder) { cascadeFrom(builder); }

// The accessors that change the element: declared in the header, written here over the class's
// templates, so that a host sees no change machinery.
void Rotation::Impl::setAngle(double value) { setAttribute<Bindings::Angle>(value); }
Vector3 Rotation::Impl::createIntoAxis(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Axis>(builder, uuid);
}

Rotation::Impl::BuilderImpl::~BuilderImpl() = default;

Rotation::Builder::~Builder() = default;

Rotation::Constrainables::Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                                         orv::query::SearchClassMatchMode mode)
    : orv::ModelElement::Constrainables(query, metaClass, mode) {}

// The pair holds the query by reference, so the constraints go to the caller's query and not to a
// copy.
Rotation::Constrainables::Constrainables(
    const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode)
    : Constrainables(queryAndMode.first, Rotation::metaClass(), queryAndMode.second) {}

const detail::ClassQueryHandle<Rotation, double>& Rotation::angle() {
    return detail::classQueryHandle<Impl::Bindings::Angle>();
}
const detail::ClassQueryHandle<Rotation, Vector3>& Rotation::axis() {
    return detail::classQueryHandle<Impl::Bindings::Axis>();
}

} // namespace kel_gui_scenegraph

// An explicit instantiation compiles every ordinary member of the template for Rotation, so one
// that does not fit the class fails here even if nothing calls it.
template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Rotation::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Rotation::Impl>;
template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Rotation::Impl,
                                                           kel_gui_scenegraph::Rotation::Impl::BuilderImpl>;
template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Rotation::Builder,
                                                          kel_gui_scenegraph::Rotation::Impl>;
// The first macro argument is empty, but its comma must stay: without it the class name would
// become the first argument.
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Rotation)
