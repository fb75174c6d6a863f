// Curve.cpp - the Curve element class.
#include <kel_gui_scenegraph/Curve.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

// The class's bindings against the schema, checked once here rather than in every includer.
static_assert(detail::bindingsAgreeWithSchema<Curve::Impl>(), "the fields of Curve::Impl disagree with the schema");
// Checked separately from Curve::Impl because the builder keeps its own set of bindings; agreement
// of the one says nothing about the other.
static_assert(detail::bindingsAgreeWithSchema<Curve::Impl::BuilderImpl>(),
              "the fields of Curve::Impl::BuilderImpl disagree with the schema");
// Covers the query side: a member of Constrainables that drifts from the schema fails at compile
// time rather than when a query runs.
static_assert(detail::membersAgreeWithSchema<Curve::Constrainables>(),
              "the members of Curve::Constrainables disagree with the schema");

const orv::meta::Class& Curve::metaClass() { return detail::metaClassOf<Impl>(); }

// Gives Curve a key that differs from that of the other element classes, since each class's
// function owns a separate static object. The zero in it carries no meaning, and the key is not
// stable from one run to the next.
const void* Curve::Uuid() {
    static const char identity = 0;
    return &identity;
}

// Only the model and the identifier are passed, with no builder, so no builder values are involved
// on this path; the constructor taking a BuilderImpl is the other way in.
Curve Curve::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Curve>(model, uuid);
}

Curve::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

// Marks the element before any of its fields is torn down, because a destructor's body runs ahead
// of the member and base destructors.
Curve::Impl::~Impl() { markDeleting(); }

// Needs the cast because a const member function sees a const this, while the Curve handle is made
// from a mutable Impl pointer.
Curve Curve::Impl::This() const { return Curve(const_cast<Impl*>(this)); }

// The model comes from builder.owner() and not from a separate argument, so the new curve belongs
// where its builder does. The body then copies over the values, once base and fields are
// constructed.
Curve::Impl::Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid) : ElementImplBase(builder.owner(), uuid) {
    takeValuesOf(builder);
}

// Binds the shared cascade to Curve's own builder type; it has to be invoked separately, as the
// constructor only takes values.
void Curve::Impl::cascadeCreation(BuilderImpl& builder) { cascadeFrom(builder); }

// The accessors that change the element: declared in the header, written here over the class's
// templates, so that a host sees no change machinery.
void Curve::Impl::setName(const std::u16string& value) { setAttribute<Bindings::Name>(value); }
// The binding given as template argument selects the property; the value is handed on as it came,
// with no check or conversion in this function.
void Curve::Impl::setIsClosed(bool value) { setAttribute<Bindings::IsClosed>(value); }
// The three createInto functions differ in the child type and in the binding, and the two must
// match: Vertices yields a Vector3, SalientPts a Point and SalientDirs a Direction. The caller
// supplies the new child's identifier, which is passed through untouched.
Vector3 Curve::Impl::createIntoVertices(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Vertices>(builder, uuid);
}
Point Curve::Impl::createIntoSalientPts(Point::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::SalientPts>(builder, uuid);
}
Direction Curve::Impl::createIntoSalientDirs(Direction::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::SalientDirs>(builder, uuid);
}

// Defaulted here and not in the header, so the destruction of the builder's members is compiled in
// this file.
Curve::Impl::BuilderImpl::~BuilderImpl() = default;

Curve::Builder::~Builder() = default;

// Forwards the given metaclass without replacing it by Curve's own, which leaves the choice of
// class to the caller.
Curve::Constrainables::Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                                      orv::query::SearchClassMatchMode mode)
    : orv::ModelElement::Constrainables(query, metaClass, mode) {}

// Splits the pair and supplies Curve's metaclass, then leaves the work to the constructor above,
// so both ways of starting a query end in the same base call.
Curve::Constrainables::Constrainables(
    const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode)
    : Constrainables(queryAndMode.first, Curve::metaClass(), queryAndMode.second) {}

const detail::ClassQueryHandle<Curve, std::u16string>& Curve::name() {
    return detail::classQueryHandle<Impl::Bindings::Name>();
}
const detail::ClassQueryHandle<Curve, bool>& Curve::isClosed() {
    return detail::classQueryHandle<Impl::Bindings::IsClosed>();
}
// For the child properties the handle is typed by a single child, here Vector3, and not by a
// collection of them.
const detail::ClassQueryHandle<Curve, Vector3>& Curve::vertices() {
    return detail::classQueryHandle<Impl::Bindings::Vertices>();
}
const detail::ClassQueryHandle<Curve, Point>& Curve::salientPts() {
    return detail::classQueryHandle<Impl::Bindings::SalientPts>();
}
const detail::ClassQueryHandle<Curve, Direction>& Curve::salientDirs() {
    return detail::classQueryHandle<Impl::Bindings::SalientDirs>();
}

} // namespace kel_gui_scenegraph

// Emits the members of Curve's template bases here. Each of these lines may appear in one source
// file only, and a new template base for Curve needs its own line.
template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Curve::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Curve::Impl>;
template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Curve::Impl,
                                                           kel_gui_scenegraph::Curve::Impl::BuilderImpl>;
template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Curve::Builder,
                                                          kel_gui_scenegraph::Curve::Impl>;
// The first macro argument is deliberately empty, so the leading comma must stay; without it the
// class name would become the first argument.
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Curve)
