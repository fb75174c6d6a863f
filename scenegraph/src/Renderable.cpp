// Renderable.cpp - the Renderable element class.
#include <kel_gui_scenegraph/Renderable.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

// The class's bindings against the schema, checked once here rather than in every includer.
static_assert(detail::bindingsAgreeWithSchema<Renderable::Impl>(),
              "the fields of Renderable::Impl disagree with the schema");
// The builder's fields are compared with the schema separately, so a child property present in the
// element but missing from the builder is caught at compile time.
static_assert(detail::bindingsAgreeWithSchema<Renderable::Impl::BuilderImpl>(),
              "the fields of Renderable::Impl::BuilderImpl disagree with the schema");
static_assert(detail::membersAgreeWithSchema<Renderable::Constrainables>(),
              "the members of Renderable::Constrainables disagree with the schema");

const orv::meta::Class& Renderable::metaClass() { return detail::metaClassOf<Impl>(); }

// Serves as a class identity by address. Changing the static to one shared between classes would
// make them indistinguishable.
const void* Renderable::Uuid() {
    static const char identity = 0;
    return &identity;
}

Renderable Renderable::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Renderable>(model, uuid);
}

Renderable::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

// Must stay in this destructor and not move to a base, where the fields of Impl would already be
// gone.
Renderable::Impl::~Impl() { markDeleting(); }

Renderable Renderable::Impl::This() const { return Renderable(const_cast<Impl*>(this)); }

// The new element belongs to the model of the builder's owner, and no model is passed separately.
// The values are taken in the body, once the fields have been constructed.
Renderable::Impl::Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid) : ElementImplBase(builder.owner(), uuid) {
    takeValuesOf(builder);
}

// A separate call and not part of the constructor, so whoever creates an Impl from a builder has
// to start the cascade as well.
void Renderable::Impl::cascadeCreation(BuilderImpl& builder) { cascadeFrom(builder); }

// The accessors that change the element: declared in the header, written here over the class's
// templates, so that a host sees no change machinery.
void Renderable::Impl::setName(const std::u16string& value) { setAttribute<Bindings::Name>(value); }
// Bindings::Color is the tag of the property, while the Color returned is the element class; the
// two only share a name. This and the four functions below follow one pattern: the tag picks the
// property, the builder supplies the child's values and the UUID becomes the caller's choice.
Color Renderable::Impl::createIntoColor(Color::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Color>(builder, uuid);
}
Point Renderable::Impl::createIntoPoints(Point::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Points>(builder, uuid);
}
Curve Renderable::Impl::createIntoCurves(Curve::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Curves>(builder, uuid);
}
Surface Renderable::Impl::createIntoSurfaces(Surface::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Surfaces>(builder, uuid);
}
// The child is a Frame, which can in turn have a Transform3 created into it, so elements nest to
// more than one level.
Frame Renderable::Impl::createIntoFrames(Frame::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Frames>(builder, uuid);
}

// Defining the destructor here keeps the destruction of the builder's fields out of the files that
// include the header.
Renderable::Impl::BuilderImpl::~BuilderImpl() = default;

Renderable::Builder::~Builder() = default;

// Passes the meta class through unchanged, so the caller decides which class the query is about;
// the constructor below settles it as Renderable.
Renderable::Constrainables::Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                                           orv::query::SearchClassMatchMode mode)
    : orv::ModelElement::Constrainables(query, metaClass, mode) {}

Renderable::Constrainables::Constrainables(
    const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode)
    : Constrainables(queryAndMode.first, Renderable::metaClass(), queryAndMode.second) {}

const detail::ClassQueryHandle<Renderable, std::u16string>& Renderable::name() {
    return detail::classQueryHandle<Impl::Bindings::Name>();
}
// The second template argument is the child's element class, so the handle's type tells the
// compiler what the property leads to. It has to agree with the type the matching createInto
// function returns.
const detail::ClassQueryHandle<Renderable, Color>& Renderable::color() {
    return detail::classQueryHandle<Impl::Bindings::Color>();
}
const detail::ClassQueryHandle<Renderable, Point>& Renderable::points() {
    return detail::classQueryHandle<Impl::Bindings::Points>();
}
const detail::ClassQueryHandle<Renderable, Curve>& Renderable::curves() {
    return detail::classQueryHandle<Impl::Bindings::Curves>();
}
const detail::ClassQueryHandle<Renderable, Surface>& Renderable::surfaces() {
    return detail::classQueryHandle<Impl::Bindings::Surfaces>();
}
const detail::ClassQueryHandle<Renderable, Frame>& Renderable::frames() {
    return detail::classQueryHandle<Impl::Bindings::Frames>();
}

} // namespace kel_gui_scenegraph

// Written at global scope with full names. A new base template for the element or its builder
// would need its own line here to be instantiated in this file.
template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Renderable::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Renderable::Impl>;
template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Renderable::Impl,
                                                           kel_gui_scenegraph::Renderable::Impl::BuilderImpl>;
template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Renderable::Builder,
                                                          kel_gui_scenegraph::Renderable::Impl>;
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Renderable)
