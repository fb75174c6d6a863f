// SceneGraph.cpp - the SceneGraph element class.
#include <kel_gui_scenegraph/SceneGraph.hpp>

#include <kel_gui_scenegraph/detail/Creation.hpp>

namespace kel_gui_scenegraph {

const orv::meta::Class& SceneGraph::metaClass() { return detail::metaClassOf<Impl>(); }

const void* SceneGraph::Uuid() {
    static const char identity = 0;
    return &identity;
}

SceneGraph SceneGraph::create(const orv::Model& model, const boost::uuids::uuid& uuid) {
    return detail::createElement<SceneGraph>(model, uuid);
}

SceneGraph::Impl::Impl(const orv::Model& model, const boost::uuids::uuid& uuid) : ElementImplBase(model, uuid) {}

SceneGraph::Impl::~Impl() { markDeleting(); }

SceneGraph SceneGraph::Impl::This() const { return SceneGraph(const_cast<Impl*>(this)); }

} // namespace kel_gui_scenegraph

template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::SceneGraph::Impl>;
template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::SceneGraph::Impl>;
