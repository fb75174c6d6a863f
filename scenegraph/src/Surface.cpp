// Surface.cpp - the Surface element class.
#include <kel_gui_scenegraph/Surface.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

// The class's bindings against the schema, checked once here rather than in every includer.
static_assert(detail::bindingsAgreeWithSchema<Surface::Impl>(), "the fields of Surface::Impl disagree with the schema");
// Element and builder are compared with the same schema one by one, so a field added to only one
// of them is caught at compile time, before takeValuesOf could run on mismatched sets.
static_assert(detail::bindingsAgreeWithSchema<Surface::Impl::BuilderImpl>(),
              "the fields of Surface::Impl::BuilderImpl disagree with the schema");
static_assert(detail::membersAgreeWithSchema<Surface::Constrainables>(),
              "the members of Surface::Constrainables disagree with the schema");

const orv::meta::Class& Surface::metaClass() { return detail::metaClassOf<Impl>(); }

// Returns the address of a static that belongs to this function. It identifies the class within
// the running process only; it can differ between runs, so it must not be stored or sent
// elsewhere.
const void* Surface::Uuid() {
    static const char identity = 0;
    return &identity;
}

Surface Surface::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Surface>(model, uuid);
}

Surface::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

Surface::Impl::~Impl() { markDeleting(); }

// This is const but yields a handle that needs a mutable Impl, so constness ends here: the
// returned Surface can be used to call the setters below.
Surface Surface::Impl::This() const { return Surface(const_cast<Impl*>(this)); }

// Delegating only the owner to the base keeps the order right: the fields are default-initialized
// first and then receive the builder's values.
Surface::Impl::Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid) : ElementImplBase(builder.owner(), uuid) {
    takeValuesOf(builder);
}

void Surface::Impl::cascadeCreation(BuilderImpl& builder) { cascadeFrom(builder); }

// The accessors that change the element: declared in the header, written here over the class's
// templates, so that a host sees no change machinery.
void Surface::Impl::setName(const std::u16string& value) { setAttribute<Bindings::Name>(value); }
void Surface::Impl::setHasFaceNormals(bool value) { setAttribute<Bindings::HasFaceNormals>(value); }
// Vertices and normals both take a Vector3 builder and return a Vector3, so the compiler cannot
// notice a swapped binding in these two methods. The tag must be checked by eye.
Vector3 Surface::Impl::createIntoVertices(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Vertices>(builder, uuid);
}
Vector3 Surface::Impl::createIntoNormals(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Normals>(builder, uuid);
}
// Faces, points and directions have element types of their own, so the builder's type and the
// binding have to be changed together.
Face Surface::Impl::createIntoFaces(Face::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Faces>(builder, uuid);
}
Point Surface::Impl::createIntoSalientPts(Point::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::SalientPts>(builder, uuid);
}
Direction Surface::Impl::createIntoSalientDirs(Direction::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::SalientDirs>(builder, uuid);
}

// Defaulted here and not in the header, so that the code that destroys the builder's members is
// generated in this file.
Surface::Impl::BuilderImpl::~BuilderImpl() = default;

Surface::Builder::~Builder() = default;

Surface::Constrainables::Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                                        orv::query::SearchClassMatchMode mode)
    : orv::ModelElement::Constrainables(query, metaClass, mode) {}

// Delegates to the constructor above with Surface's own class; the match mode is passed on as the
// caller gave it.
Surface::Constrainables::Constrainables(
    const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode)
    : Constrainables(queryAndMode.first, Surface::metaClass(), queryAndMode.second) {}

const detail::ClassQueryHandle<Surface, std::u16string>& Surface::name() {
    return detail::classQueryHandle<Impl::Bindings::Name>();
}
const detail::ClassQueryHandle<Surface, bool>& Surface::hasFaceNormals() {
    return detail::classQueryHandle<Impl::Bindings::HasFaceNormals>();
}
// The handles for vertices and normals have the same type, ClassQueryHandle<Surface, Vector3>.
// Only the binding named in the body tells one query from the other.
const detail::ClassQueryHandle<Surface, Vector3>& Surface::vertices() {
    return detail::classQueryHandle<Impl::Bindings::Vertices>();
}
const detail::ClassQueryHandle<Surface, Vector3>& Surface::normals() {
    return detail::classQueryHandle<Impl::Bindings::Normals>();
}
const detail::ClassQueryHandle<Surface, Face>& Surface::faces() {
    return detail::classQueryHandle<Impl::Bindings::Faces>();
}
const detail::ClassQueryHandle<Surface, Point>& Surface::salientPts() {
    return detail::classQueryHandle<Impl::Bindings::SalientPts>();
}
const detail::ClassQueryHandle<Surface, Direction>& Surface::salientDirs() {
    return detail::classQueryHandle<Impl::Bindings::SalientDirs>();
}

} // namespace kel_gui_scenegraph

// Instantiated after the member definitions above, for the element, its storage, its builder and
// the builder's public face. A new element class needs the same set.
template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Surface::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Surface::Impl>;
template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Surface::Impl,
                                                           kel_gui_scenegraph::Surface::Impl::BuilderImpl>;
template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Surface::Builder,
                                                          kel_gui_scenegraph::Surface::Impl>;
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Surface)
