// Vector3.cpp - the vector element class.
#include <kel_gui_scenegraph/Vector3.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

// The class's bindings against the schema, checked once here rather than in every includer.
static_assert(detail::bindingsAgreeWithSchema<Vector3::Impl>(), "the fields of Vector3::Impl disagree with the schema");
// Checked at compile time, so a mismatch between the builder and the schema cannot reach a running
// program.
static_assert(detail::bindingsAgreeWithSchema<Vector3::Impl::BuilderImpl>(),
              "the fields of Vector3::Impl::BuilderImpl disagree with the schema");
static_assert(detail::membersAgreeWithSchema<Vector3::Constrainables>(),
              "the members of Vector3::Constrainables disagree with the schema");

const orv::meta::Class& Vector3::metaClass() { return detail::metaClassOf<Impl>(); }

// A static const object in a function keeps one address for the life of the process, which makes
// it usable as a key without any registration.
const void* Vector3::Uuid() {
    static const char identity = 0;
    return &identity;
}

Vector3 Vector3::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Vector3>(model, uuid);
}

Vector3::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

// The mark is set first, before the coordinates and the base are torn down, so whatever reads it
// during the base's destruction finds it set.
Vector3::Impl::~Impl() { markDeleting(); }

// The const_cast is needed because a const method sees this as const Impl*, while the handle is
// built from Impl*.
Vector3 Vector3::Impl::This() const { return Vector3(const_cast<Impl*>(this)); }

// Values are taken last, as they go into fields that must already have been constructed.
Vector3::Impl::Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid) : ElementImplBase(builder.owner(), uuid) {
    takeValuesOf(builder);
}

void Vector3::Impl::cascadeCreation(BuilderImpl& builder) { cascadeFrom(builder); }

// The accessors that change the element: declared in the header, written here over the class's
// templates, so that a host sees no change machinery.
void Vector3::Impl::setX(double value) { setAttribute<Bindings::X>(value); }
// The three setters have the same signature and differ only in the binding, so a wrong letter
// would still compile and would write another coordinate.
void Vector3::Impl::setY(double value) { setAttribute<Bindings::Y>(value); }
void Vector3::Impl::setZ(double value) { setAttribute<Bindings::Z>(value); }

Vector3::Impl::BuilderImpl::~BuilderImpl() = default;

Vector3::Builder::~Builder() = default;

// Passes its arguments on unchanged; the query is a reference throughout, so constraints end up in
// the caller's object.
Vector3::Constrainables::Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                                        orv::query::SearchClassMatchMode mode)
    : orv::ModelElement::Constrainables(query, metaClass, mode) {}

Vector3::Constrainables::Constrainables(
    const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode)
    : Constrainables(queryAndMode.first, Vector3::metaClass(), queryAndMode.second) {}

// All three handles share one type, and only the binding selects the coordinate. The same care is
// needed as with the setters.
const detail::ClassQueryHandle<Vector3, double>& Vector3::x() { return detail::classQueryHandle<Impl::Bindings::X>(); }
const detail::ClassQueryHandle<Vector3, double>& Vector3::y() { return detail::classQueryHandle<Impl::Bindings::Y>(); }
const detail::ClassQueryHandle<Vector3, double>& Vector3::z() { return detail::classQueryHandle<Impl::Bindings::Z>(); }

} // namespace kel_gui_scenegraph

// The whole set is instantiated for Vector3 here; each argument has to name this class, since a
// wrong one would still be a valid instantiation of another.
template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Vector3::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Vector3::Impl>;
template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Vector3::Impl,
                                                           kel_gui_scenegraph::Vector3::Impl::BuilderImpl>;
template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Vector3::Builder,
                                                          kel_gui_scenegraph::Vector3::Impl>;
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Vector3)
