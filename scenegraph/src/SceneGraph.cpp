// SceneGraph.cpp - the SceneGraph element class.
#include <kel_gui_scenegraph/SceneGraph.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

// The class's bindings against the schema, checked once here rather than in every includer.
static_assert(detail::bindingsAgreeWithSchema<SceneGraph::Impl>(),
              "the fields of SceneGraph::Impl disagree with the schema");
static_assert(detail::bindingsAgreeWithSchema<SceneGraph::Impl::BuilderImpl>(),
              "the fields of SceneGraph::Impl::BuilderImpl disagree with the schema");
// Constrainables is the query side of the class. Its members are checked separately because
// neither of the checks on the fields above looks at them.
static_assert(detail::membersAgreeWithSchema<SceneGraph::Constrainables>(),
              "the members of SceneGraph::Constrainables disagree with the schema");

const orv::meta::Class& SceneGraph::metaClass() { return detail::metaClassOf<Impl>(); }

// Callers can compare only the pointer: the character is 0 in each element class, while its
// address belongs to SceneGraph alone and stays the same for the whole run.
const void* SceneGraph::Uuid() {
    static const char identity = 0;
    return &identity;
}

SceneGraph SceneGraph::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<SceneGraph>(model, uuid);
}

SceneGraph::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

// Marking has to happen in this destructor and not after it, since the fields declared in Impl are
// gone by the time the base's destructor runs.
SceneGraph::Impl::~Impl() { markDeleting(); }

SceneGraph SceneGraph::Impl::This() const { return SceneGraph(const_cast<Impl*>(this)); }

// The new element joins the model that owns the builder, so no model is passed in. The builder is
// taken by non-const reference, as takeValuesOf may change it.
SceneGraph::Impl::Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid) : ElementImplBase(builder.owner(), uuid) {
    takeValuesOf(builder);
}

void SceneGraph::Impl::cascadeCreation(BuilderImpl& builder) { cascadeFrom(builder); }

// The accessors that change the element: declared in the header, written here over the class's
// templates, so that a host sees no change machinery.
Renderable SceneGraph::Impl::createIntoRenderables(Renderable::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Renderables>(builder, uuid);
}
// Same path as for renderables; the binding alone decides which of the two fields receives the
// element, and the builder type has to suit that field.
Transform3 SceneGraph::Impl::createIntoTransforms(Transform3::BuilderWrapper builder, const boost::uuids::uuid& uuid) {
    return createInto<Bindings::Transforms>(builder, uuid);
}

SceneGraph::Impl::BuilderImpl::~BuilderImpl() = default;

SceneGraph::Builder::~Builder() = default;

// The class to match is a parameter here, so a caller can name one other than SceneGraph; the
// constructor below fills in SceneGraph's own.
SceneGraph::Constrainables::Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                                           orv::query::SearchClassMatchMode mode)
    : orv::ModelElement::Constrainables(query, metaClass, mode) {}

SceneGraph::Constrainables::Constrainables(
    const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode)
    : Constrainables(queryAndMode.first, SceneGraph::metaClass(), queryAndMode.second) {}

// The handle's type names both the owning class and the type of the value, so a query on
// renderables cannot be mixed up with one on transforms at compile time.
const detail::ClassQueryHandle<SceneGraph, Renderable>& SceneGraph::renderables() {
    return detail::classQueryHandle<Impl::Bindings::Renderables>();
}
const detail::ClassQueryHandle<SceneGraph, Transform3>& SceneGraph::transforms() {
    return detail::classQueryHandle<Impl::Bindings::Transforms>();
}

} // namespace kel_gui_scenegraph

// These stand outside the namespace, which is why each name is fully qualified. They generate the
// template code for SceneGraph in this file.
template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::SceneGraph::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::SceneGraph::Impl>;
template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::SceneGraph::Impl,
                                                           kel_gui_scenegraph::SceneGraph::Impl::BuilderImpl>;
template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::SceneGraph::Builder,
                                                          kel_gui_scenegraph::SceneGraph::Impl>;
KEL_SCENEGRAPH_TEMPLATE_INSTANCES(, kel_gui_scenegraph::SceneGraph)
