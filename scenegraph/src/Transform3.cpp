// Transform3.cpp - the Transform3 element class.
#include <kel_gui_scenegraph/Transform3.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

// The class's bindings against the schema, checked once here rather than in every includer.
static_assert(detail::bindingsAgreeWithSchema<Transform3::Impl>(),
              "the fields of Transform3::Impl disagree with the schema");
// A passing check on Impl says nothing about BuilderImpl, whose fields are declared separately;
// both have to follow a change of the schema.
static_assert(detail::bindingsAgreeWithSchema<Transform3::Impl::BuilderImpl>(),
              "the fields of Transform3::Impl::BuilderImpl disagree with the schema");
static_assert(detail::membersAgreeWithSchema<Transform3::Constrainables>(),
              "the members of Transform3::Constrainables disagree with the schema");

// The class is looked up by Impl, the type that carries the bindings, and not by the Transform3
// handle.
const orv::meta::Class& Transform3::metaClass() { return detail::metaClassOf<Impl>(); }

// Two calls return equal pointers and calls on different element classes return unequal ones; that
// is all the result can tell.
const void* Transform3::Uuid() {
    static const char identity = 0;
    return &identity;
}

Transform3 Transform3::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Transform3>(model, uuid);
}

Transform3::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

// Each Impl calls this in its own destructor, since the body runs ahead of the destruction of its
// fields.
Transform3::Impl::~Impl() { markDeleting(); }

Transform3 Transform3::Impl::This() const { return Transform3(const_cast<Impl*>(this)); }

// The uuid is passed separately because the builder supplies the owner and the values but not the
// identity of the new element.
Transform3::Impl::Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid) : ElementImplBase(builder.owner(), uuid) {
    takeValuesOf(builder);
}

void Transform3::Impl::cascadeCreation(BuilderImpl& builder) { cascadeFrom(builder); }

// The accessors that change the element: declared in the header, written here over the class's
// templates, so that a host sees no change machinery.
void Transform3::Impl::setScale(double value) { setAttribute<Bindings::Scale>(value); }
// Rotation names two things here: the element class in the signature and, behind Bindings::, the
// tag of the field. Without the qualifier the name would mean the element class and not the field.
Rotation Transform3::Impl::createIntoRotation(Rotation::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Rotation>(builder, uuid);
}
// A translation is a Vector3 element of its own and not three numbers in the transform, so it is
// created through a builder, while the scale is a plain double set directly.
Vector3 Transform3::Impl::createIntoTranslation(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Translation>(builder, uuid);
}

Transform3::Impl::BuilderImpl::~BuilderImpl() = default;

Transform3::Builder::~Builder() = default;

Transform3::Constrainables::Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                                           orv::query::SearchClassMatchMode mode)
    : orv::ModelElement::Constrainables(query, metaClass, mode) {}

// Only the class is added to what the caller gives; the reference in the pair leads to the
// caller's query, which has to be alive during the call.
Transform3::Constrainables::Constrainables(
    const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode)
    : Constrainables(queryAndMode.first, Transform3::metaClass(), queryAndMode.second) {}

const detail::ClassQueryHandle<Transform3, double>& Transform3::scale() {
    return detail::classQueryHandle<Impl::Bindings::Scale>();
}
// The return type refers to the element class Rotation, the binding to the field of that name in
// Transform3.
const detail::ClassQueryHandle<Transform3, Rotation>& Transform3::rotation() {
    return detail::classQueryHandle<Impl::Bindings::Rotation>();
}
const detail::ClassQueryHandle<Transform3, Vector3>& Transform3::translation() {
    return detail::classQueryHandle<Impl::Bindings::Translation>();
}

} // namespace kel_gui_scenegraph

// With these instantiations the templates' members for Transform3 have a definition in this file,
// whether or not the code above uses them.
template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Transform3::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Transform3::Impl>;
template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Transform3::Impl,
                                                           kel_gui_scenegraph::Transform3::Impl::BuilderImpl>;
template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Transform3::Builder,
                                                          kel_gui_scenegraph::Transform3::Impl>;
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Transform3)
