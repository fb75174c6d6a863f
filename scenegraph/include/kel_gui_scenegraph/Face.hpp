// Face.hpp - a face of a surface: the indices of its corners among the surface's vertices.
#pragma once

#include <kel_gui_scenegraph/detail/BuilderImplBase.hpp>
#include <kel_gui_scenegraph/detail/BuilderWrapper.hpp>
#include <kel_gui_scenegraph/detail/ElementBuilder.hpp>
#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/HandleBase.hpp>
#include <kel_gui_scenegraph/detail/Instances.hpp>
#include <kel_gui_scenegraph/detail/QueryHandles.hpp>

#include <orv/Builder.hpp>
#include <orv/Constrainables.hpp>
#include <orv/Model.hpp>
#include <orv/PrimitiveSequence.hpp>
#include <orv/query/Query.hpp>

#include <boost/uuid/uuid.hpp>

#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace kel_gui_scenegraph {

class Face : public detail::HandleBase<Face> {
public:
    class Impl;
    class Builder;
    class Constrainables;
    /// How a createInto member receives the builder of a new Face (not owned).
    using BuilderWrapper = detail::BuilderWrapper<Face>;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Face create(const orv::Model& model, const boost::uuids::uuid& uuid);
};

class Face::Impl final : public detail::ElementImplBase<Face::Impl> {
public:
    class Storage;
    class BuilderImpl;
    template <class Self>
    using BuilderBase = detail::ElementBuilder<Self, Impl>;
    static constexpr std::string_view kSchemaClass = "Face";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    /// The construction from a builder's values part: each attribute as given to the builder (its
    /// default where none was given), the indices listed when they were given; no child yet.
    Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Face This() const;

    /// Creates the children given to `builder` as child builders and puts them into this element:
    /// called by the builder's creation run, right after this element was announced.
    void cascadeCreation(BuilderImpl& builder);

    // indices: the values in order.
    const orv::PrimitiveSequence<unsigned long>* getIndices() const noexcept { return getValues<Bindings::Indices>(); }
    orv::PrimitiveSequence<unsigned long>* getIndicesMutable() noexcept { return getValues<Bindings::Indices>(); }
    bool hasIndices() const { return hasEntries<Bindings::Indices>(); }

private:
    detail::InlineCollection<orv::PrimitiveSequence<unsigned long>> m_indices = newCollection<Bindings::Indices>();

public:
    /// The schema property each field holds.
    struct Bindings {
        using Indices = detail::Bind<"indices", &Impl::m_indices>;
    };
    using Fields = detail::FieldList<Bindings::Indices>;
};

class Face::Impl::Storage final : public detail::ElementStorage<Face::Impl> {
public:
    using ElementStorage::ElementStorage;
};

/// The values given to a Face builder, read when its element is created.
class Face::Impl::BuilderImpl : public detail::BuilderImplBase<Face::Impl, Face::Impl::BuilderImpl> {
public:
    using BuilderImplBase::BuilderImplBase;
    ~BuilderImpl() override;

    // What the doSet and doAdd members store is used only where setOrAdd set the property's bit.
    void doAddIndices(unsigned long index) { addValue<Bindings::Indices>(index); }
    void doAddIndices(std::initializer_list<unsigned long> indices) { addValues<Bindings::Indices>(indices); }
    void doClearIndices() noexcept { clearList<Bindings::Indices>(); }

private:
    std::vector<unsigned long> m_indices;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Indices = detail::Bind<"indices", &BuilderImpl::m_indices>;
    };
    using Fields = detail::FieldList<Bindings::Indices>;
};

class Face::Builder : public Face::Impl::BuilderBase<Face::Builder> {
public:
    /// A builder of a Face in `model`.
    explicit Builder(const orv::Model& model) : Impl::BuilderBase<Builder>(model) {}
    /// A builder bound to no model yet: setModel, or the creation run it joins, binds it.
    Builder() = default;
    ~Builder() override;
    const orv::meta::Class& getMetaClass() const override { return Face::metaClass(); }
};

/// The query handles of Face's properties, attached to this constraint set: none.
class Face::Constrainables final : public orv::ModelElement::Constrainables {
public:
    static constexpr std::string_view kSchemaClass = Impl::kSchemaClass;

    Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                   orv::query::SearchClassMatchMode mode);
    /// The same with the class Face.
    explicit Constrainables(
        const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode);

    /// The schema property each member stands for.
    using Fields = detail::FieldList<>;
};

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Face)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Face::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Face::Impl>;
extern template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Face::Impl,
                                                                  kel_gui_scenegraph::Face::Impl::BuilderImpl>;
extern template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Face::Builder,
                                                                 kel_gui_scenegraph::Face::Impl>;
