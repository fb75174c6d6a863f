// Point.cpp - the Point element class.
#include <kel_gui_scenegraph/Point.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

// The class's bindings against the schema, checked once here rather than in every includer.
static_assert(detail::bindingsAgreeWithSchema<Point::Impl>(), "the fields of Point::Impl disagree with the schema");
// Checked apart from Point::Impl because the builder declares its own fields, whose values the
// element later takes over.
static_assert(detail::bindingsAgreeWithSchema<Point::Impl::BuilderImpl>(),
              "the fields of Point::Impl::BuilderImpl disagree with the schema");
static_assert(detail::membersAgreeWithSchema<Point::Constrainables>(),
              "the members of Point::Constrainables disagree with the schema");

const orv::meta::Class& Point::metaClass() { return detail::metaClassOf<Impl>(); }

// Only the address matters: it is the same on every call and differs from the address that any
// other class's Uuid() returns.
const void* Point::Uuid() {
    static const char identity = 0;
    return &identity;
}

Point Point::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Point>(model, uuid);
}

Point::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

// Called here so that the mark is set before the fields of Impl and then the base are destroyed.
Point::Impl::~Impl() { markDeleting(); }

// Casts const away because the handle needs a non-const Impl, so the returned Point allows changes
// even when asked for on a const object.
Point Point::Impl::This() const { return Point(const_cast<Impl*>(this)); }

// Taking the values has to wait for the body, when the base has its model from the builder and the
// fields exist.
Point::Impl::Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid) : ElementImplBase(builder.owner(), uuid) {
    takeValuesOf(builder);
}

void Point::Impl::cascadeCreation(BuilderImpl& builder) { cascadeFrom(builder); }

// The accessors that change the element: declared in the header, written here over the class's
// templates, so that a host sees no change machinery.
void Point::Impl::setName(const std::u16string& value) { setAttribute<Bindings::Name>(value); }
// The coordinates are a Vector3 element, not three numbers on the point, so they are created from
// a builder and have a UUID of their own. There is no setter for them beside setName.
Vector3 Point::Impl::createIntoCoords(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Coords>(builder, uuid);
}

Point::Impl::BuilderImpl::~BuilderImpl() = default;

Point::Builder::~Builder() = default;

Point::Constrainables::Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                                      orv::query::SearchClassMatchMode mode)
    : orv::ModelElement::Constrainables(query, metaClass, mode) {}

// Fills in Point's meta class, so a query built from the pair is set up for Point without the
// caller naming it.
Point::Constrainables::Constrainables(
    const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode)
    : Constrainables(queryAndMode.first, Point::metaClass(), queryAndMode.second) {}

// Returns a reference, not a new handle, and is tied to the stored property through the same tag
// that setName uses.
const detail::ClassQueryHandle<Point, std::u16string>& Point::name() {
    return detail::classQueryHandle<Impl::Bindings::Name>();
}
const detail::ClassQueryHandle<Point, Vector3>& Point::coords() {
    return detail::classQueryHandle<Impl::Bindings::Coords>();
}

} // namespace kel_gui_scenegraph

// Instantiates the base templates with Point's types; the bodies of their members have to be
// visible here.
template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Point::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Point::Impl>;
template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Point::Impl,
                                                           kel_gui_scenegraph::Point::Impl::BuilderImpl>;
template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Point::Builder,
                                                          kel_gui_scenegraph::Point::Impl>;
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Point)
