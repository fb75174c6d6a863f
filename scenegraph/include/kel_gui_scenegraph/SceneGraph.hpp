// SceneGraph.hpp - a scene: its renderables and transforms.
#pragma once

#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/detail/BuilderImplBase.hpp>
#include <kel_gui_scenegraph/detail/ElementBuilder.hpp>
#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/HandleBase.hpp>
#include <kel_gui_scenegraph/detail/Instances.hpp>
#include <kel_gui_scenegraph/detail/QueryHandles.hpp>

#include <orv/Builder.hpp>
#include <orv/Constrainables.hpp>
#include <orv/ElementSequence.hpp>
#include <orv/Model.hpp>
#include <orv/query/Query.hpp>

#include <boost/uuid/uuid.hpp>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace kel_gui_scenegraph {

class SceneGraph : public detail::HandleBase<SceneGraph> {
public:
    class Impl;
    class Builder;
    class Constrainables;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static SceneGraph create(const orv::Model& model, const boost::uuids::uuid& uuid);

    // Class-level query handles, one per property in member order; each is built on its first
    // call (once, whichever threads call) and released at exit, so a host's static destructor or a
    // thread still running when main returns may find it released (an empty property).
    static const detail::ClassQueryHandle<SceneGraph, Renderable>& renderables();
    static const detail::ClassQueryHandle<SceneGraph, Transform3>& transforms();
};

class SceneGraph::Impl final : public detail::ElementImplBase<SceneGraph::Impl> {
public:
    class Storage;
    class BuilderImpl;
    template <class Self>
    using BuilderBase = detail::ElementBuilder<Self, Impl>;
    static constexpr std::string_view kSchemaClass = "SceneGraph";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    /// The construction from a builder's values part: each attribute as given to the builder (its
    /// default where none was given); no child yet.
    Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    SceneGraph This() const;

    /// Creates the children given to `builder` as child builders and puts them into this element:
    /// called by the builder's creation run, right after this element was announced.
    void cascadeCreation(BuilderImpl& builder);

    // renderables: contained Renderable elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Renderable>* getRenderables() const { return getChildren<Bindings::Renderables>(); }
    orv::ElementSequence<Renderable>* getRenderablesMutable() { return getChildren<Bindings::Renderables>(); }
    bool hasRenderables() const { return hasEntries<Bindings::Renderables>(); }
    /// A new Renderable from `builder`, created with `uuid` in this element's model and appended to
    /// renderables, in one transaction: nothing of it stays when that fails.
    Renderable createIntoRenderables(Renderable::BuilderWrapper builder, const boost::uuids::uuid& uuid);

    // transforms: contained Transform3 elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Transform3>* getTransforms() const { return getChildren<Bindings::Transforms>(); }
    orv::ElementSequence<Transform3>* getTransformsMutable() { return getChildren<Bindings::Transforms>(); }
    bool hasTransforms() const { return hasEntries<Bindings::Transforms>(); }
    /// A new Transform3 from `builder`, created with `uuid` in this element's model and appended to
    /// transforms, in one transaction: nothing of it stays when that fails.
    Transform3 createIntoTransforms(Transform3::BuilderWrapper builder, const boost::uuids::uuid& uuid);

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

/// The values given to a SceneGraph builder, read when its element is created.
class SceneGraph::Impl::BuilderImpl : public detail::BuilderImplBase<SceneGraph::Impl, SceneGraph::Impl::BuilderImpl> {
public:
    using BuilderImplBase::BuilderImplBase;
    ~BuilderImpl() override;

    // What the doSet and doAdd members store is used only where setOrAdd set the property's bit.
    void doAddRenderables(std::unique_ptr<orv::ModelElement::Builder> child) {
        addChild<Bindings::Renderables>(std::move(child));
    }
    void doClearRenderables() noexcept { clearList<Bindings::Renderables>(); }
    void doAddTransforms(std::unique_ptr<orv::ModelElement::Builder> child) {
        addChild<Bindings::Transforms>(std::move(child));
    }
    void doClearTransforms() noexcept { clearList<Bindings::Transforms>(); }

private:
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_renderables;
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_transforms;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Renderables = detail::Bind<"renderables", &BuilderImpl::m_renderables>;
        using Transforms = detail::Bind<"transforms", &BuilderImpl::m_transforms>;
    };
    using Fields = detail::FieldList<Bindings::Renderables, Bindings::Transforms>;
};

class SceneGraph::Builder : public SceneGraph::Impl::BuilderBase<SceneGraph::Builder> {
public:
    /// A builder of a SceneGraph in `model`.
    explicit Builder(const orv::Model& model) : Impl::BuilderBase<Builder>(model) {}
    /// A builder bound to no model yet: setModel, or the creation run it joins, binds it.
    Builder() = default;
    ~Builder() override;
    const orv::meta::Class& getMetaClass() const override { return SceneGraph::metaClass(); }
};

/// The query handles of SceneGraph's properties, attached to this constraint set.
class SceneGraph::Constrainables final : public orv::ModelElement::Constrainables {
public:
    static constexpr std::string_view kSchemaClass = Impl::kSchemaClass;

    Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                   orv::query::SearchClassMatchMode mode);
    /// The same with the class SceneGraph.
    explicit Constrainables(
        const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode);

    detail::InstanceQueryHandle<Renderable> renderables = detail::queryMember<Members::Renderables>(*this);
    detail::InstanceQueryHandle<Transform3> transforms = detail::queryMember<Members::Transforms>(*this);

    /// The schema property each member stands for.
    struct Members {
        using Renderables = detail::QueryMember<"renderables", &Constrainables::renderables>;
        using Transforms = detail::QueryMember<"transforms", &Constrainables::transforms>;
    };
    using Fields = detail::FieldList<Members::Renderables, Members::Transforms>;
};

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::SceneGraph)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::SceneGraph::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::SceneGraph::Impl>;
extern template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::SceneGraph::Impl,
                                                                  kel_gui_scenegraph::SceneGraph::Impl::BuilderImpl>;
extern template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::SceneGraph::Builder,
                                                                 kel_gui_scenegraph::SceneGraph::Impl>;
