// Face.cpp - the Face element class.
#include <kel_gui_scenegraph/Face.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

// The class's bindings against the schema, checked once here rather than in every includer.
static_assert(detail::bindingsAgreeWithSchema<Face::Impl>(), "the fields of Face::Impl disagree with the schema");
// Face's builder has to agree with the schema independently of the element, so passing the check
// above is not enough.
static_assert(detail::bindingsAgreeWithSchema<Face::Impl::BuilderImpl>(),
              "the fields of Face::Impl::BuilderImpl disagree with the schema");
// Guards the query members in the same way, at compile time and at no cost when the program runs.
static_assert(detail::membersAgreeWithSchema<Face::Constrainables>(),
              "the members of Face::Constrainables disagree with the schema");

const orv::meta::Class& Face::metaClass() { return detail::metaClassOf<Impl>(); }

// The static object exists for its address alone. Merging it with another class's constant would
// make the two classes indistinguishable by this key.
const void* Face::Uuid() {
    static const char identity = 0;
    return &identity;
}

// Goes through the shared creation template instead of calling the Impl constructor directly, and
// hands back a Face handle rather than a pointer.
Face Face::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<Face>(model, uuid);
}

Face::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

// Must stay in the body here: once it ends, the fields and then the base are destroyed, and the
// element is no longer whole.
Face::Impl::~Impl() { markDeleting(); }

// The cast removes only the const that this member function adds; the handle refers to the same
// element.
Face Face::Impl::This() const { return Face(const_cast<Impl*>(this)); }

// Even though this file defines no setter for Face, a face built from a builder takes its values
// by the same route as the other element classes, after the base has received the owner and
// identifier.
Face::Impl::Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid) : ElementImplBase(builder.owner(), uuid) {
    takeValuesOf(builder);
}

// Takes Face's own BuilderImpl, so the shared cascade is instantiated for the right builder type.
void Face::Impl::cascadeCreation(BuilderImpl& builder) { cascadeFrom(builder); }

Face::Impl::BuilderImpl::~BuilderImpl() = default;

Face::Builder::~Builder() = default;

// The class is a parameter, so the match need not be against Face itself; the constructor below is
// the one that fixes it.
Face::Constrainables::Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                                     orv::query::SearchClassMatchMode mode)
    : orv::ModelElement::Constrainables(query, metaClass, mode) {}

// Delegation keeps a single place where the base is initialised, so a change to that call need be
// made only once.
Face::Constrainables::Constrainables(
    const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode)
    : Constrainables(queryAndMode.first, Face::metaClass(), queryAndMode.second) {}

} // namespace kel_gui_scenegraph

// Placed last because the nested types named here must be complete. A second copy in another
// source file would define the same members again.
template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Face::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Face::Impl>;
template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Face::Impl,
                                                           kel_gui_scenegraph::Face::Impl::BuilderImpl>;
template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Face::Builder,
                                                          kel_gui_scenegraph::Face::Impl>;
// Only the class name is supplied; the empty first argument is intentional and the comma has to
// remain.
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::Face)
