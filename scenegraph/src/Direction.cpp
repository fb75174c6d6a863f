// Direction.cpp - the Direction element class.
#include <kel_gui_scenegraph/Direction.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

// The class's bindings against the schema, checked once here rather than in every includer.
static_assert(detail::bindingsAgreeWithSchema<Direction::Impl>(),
              "the fields of Direction::Impl disagree with the schema");
// Direction's builder is compared with the schema on its own, so a property added to the element
// but forgotten in the builder, or the reverse, is caught here.
static_assert(detail::bindingsAgreeWithSchema<Direction::Impl::BuilderImpl>(),
              "the fields of Direction::Impl::BuilderImpl disagree with the schema");
// Completes the set of three: element, builder and query members must all follow a schema change
// together, or this file stops compiling.
static_assert(detail::membersAgreeWithSchema<Direction::Constrainables>(),
              "the members of Direction::Constrainables disagree with the schema");

// Returned by reference, so callers share one class object instead of receiving a copy each.
const orv::meta::Class& Direction::metaClass() { return detail::metaClassOf<Impl>(); }

// Returns a pointer that serves purely as a token: equal pointers mean the same class. It lives in
// this source file, so there is a single definition of it.
const void* Direction::Uuid() {
    static const char identity = 0;
    return &identity;
}

// Names the handle type Direction as template argument, whereas the metaclass lookup above names
// Impl; the two are not interchangeable.
Direction Direction::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Direction>(model, uuid);
}

Direction::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

// The call belongs in this destructor and not in a base one, since by the time a base destructor
// runs the fields of Direction::Impl are already gone.
Direction::Impl::~Impl() { markDeleting(); }

// Wraps this very element in a typed handle; no new element is made. The const_cast only bridges
// the const member function and the handle's constructor.
Direction Direction::Impl::This() const { return Direction(const_cast<Impl*>(this)); }

// Initialisation order matters: the base receives the owner and the identifier, the fields are
// constructed, and the builder's values follow last.
Direction::Impl::Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid) : ElementImplBase(builder.owner(), uuid) {
    takeValuesOf(builder);
}

// Gives the class-specific entry to the shared cascade; values are not taken here but in the
// constructor that receives the builder.
void Direction::Impl::cascadeCreation(BuilderImpl& builder) { cascadeFrom(builder); }

// The accessors that change the element: declared in the header, written here over the class's
// templates, so that a host sees no change machinery.
void Direction::Impl::setName(const std::u16string& value) { setAttribute<Bindings::Name>(value); }
// Returns the created Vector3 as a typed handle. The builder wrapper arrives by value, but it is
// passed on as an lvalue, so it stays usable inside this function until it returns.
Vector3 Direction::Impl::createIntoDir(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Dir>(builder, uuid);
}

Direction::Impl::BuilderImpl::~BuilderImpl() = default;

Direction::Builder::~Builder() = default;

// The metaclass and the match mode travel together to the base constructor; this level adds no
// constraint of its own.
Direction::Constrainables::Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                                          orv::query::SearchClassMatchMode mode)
    : orv::ModelElement::Constrainables(query, metaClass, mode) {}

// Use of Direction::metaClass() fixes the class, so a caller supplies just the query and the match
// mode. The query is a reference held in the pair and must still exist when this runs.
Direction::Constrainables::Constrainables(
    const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode)
    : Constrainables(queryAndMode.first, Direction::metaClass(), queryAndMode.second) {}

const detail::ClassQueryHandle<Direction, std::u16string>& Direction::name() {
    return detail::classQueryHandle<Impl::Bindings::Name>();
}
// Direction has one handle typed by a value and one typed by a child element; this is the latter,
// so its second template argument is the element handle Vector3.
const detail::ClassQueryHandle<Direction, Vector3>& Direction::dir() {
    return detail::classQueryHandle<Impl::Bindings::Dir>();
}

} // namespace kel_gui_scenegraph

// These instantiations need the complete Impl, BuilderImpl and Builder types, so they come after
// the definitions and the includes. Defining any of them a second time elsewhere would break the
// one-definition rule.
template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Direction::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Direction::Impl>;
template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Direction::Impl,
                                                           kel_gui_scenegraph::Direction::Impl::BuilderImpl>;
template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Direction::Builder,
                                                          kel_gui_scenegraph::Direction::Impl>;
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Direction)
