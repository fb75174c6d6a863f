// SceneGraph.hpp - a scene: its renderables and transforms.
#pragma once

#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/HandleBase.hpp>
#include <kel_gui_scenegraph/detail/Instances.hpp>

#include <orv/Model.hpp>
#include <orv/ElementSequence.hpp>

#include <boost/uuid/uuid.hpp>

#include <memory>
#include <string_view>

namespace kel_gui_scenegraph {

class SceneGraph : public detail::HandleBase<SceneGraph> {
public:
    class Impl;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static SceneGraph create(const orv::Model& model, const boost::uuids::uuid& uuid);
};

class SceneGraph::Impl final : public detail::ElementImplBase<SceneGraph::Impl> {
public:
    class Storage;
    static constexpr std::string_view kSchemaClass = "SceneGraph";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    SceneGraph This() const;

    // renderables: contained Renderable elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Renderable>* getRenderables() const { return getChildren<Bindings::Renderables>(); }
    orv::ElementSequence<Renderable>* getRenderablesMutable() { return getChildren<Bindings::Renderables>(); }
    bool hasRenderables() const { return hasEntries<Bindings::Renderables>(); }

    // transforms: contained Transform3 elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Transform3>* getTransforms() const { return getChildren<Bindings::Transforms>(); }
    orv::ElementSequence<Transform3>* getTransformsMutable() { return getChildren<Bindings::Transforms>(); }
    bool hasTransforms() const { return hasEntries<Bindings::Transforms>(); }

private:
    std::unique_ptr<orv::ElementSequence<Renderable>> m_renderables = newCollection<Bindings::Renderables>();
    std::unique_ptr<orv::ElementSequence<Transform3>> m_transforms = newCollection<Bindings::Transforms>();

public:
    /// The schema property each field holds.
    struct Bindings {
        using Renderables = detail::Bind<"renderables", &Impl::m_renderables>;
        using Transforms = detail::Bind<"transforms", &Impl::m_transforms>;
    };
    using Fields = detail::FieldList<Bindings::Renderables, Bindings::Transforms>;
};

class SceneGraph::Impl::Storage final : public detail::ElementStorage<SceneGraph::Impl> {
public:
    using ElementStorage::ElementStorage;
};

static_assert(detail::bindingsAgreeWithSchema<SceneGraph::Impl>(), "the fields of SceneGraph::Impl disagree with the schema");

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::SceneGraph)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::SceneGraph::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::SceneGraph::Impl>;
