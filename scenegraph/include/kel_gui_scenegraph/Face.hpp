// Face.hpp - a face of a surface: the indices of its corners among the surface's vertices.
#pragma once

#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/HandleBase.hpp>
#include <kel_gui_scenegraph/detail/Instances.hpp>

#include <orv/Model.hpp>
#include <orv/PrimitiveSequence.hpp>

#include <boost/uuid/uuid.hpp>

#include <memory>
#include <string_view>

namespace kel_gui_scenegraph {

class Face : public detail::HandleBase<Face> {
public:
    class Impl;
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
    static constexpr std::string_view kSchemaClass = "Face";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Face This() const;

    // indices: the values in order.
    const orv::PrimitiveSequence<unsigned long>* getIndices() const noexcept { return getValues<Bindings::Indices>(); }
    orv::PrimitiveSequence<unsigned long>* getIndicesMutable() noexcept { return getValues<Bindings::Indices>(); }
    bool hasIndices() const { return hasEntries<Bindings::Indices>(); }

private:
    std::unique_ptr<orv::PrimitiveSequence<unsigned long>> m_indices = newCollection<Bindings::Indices>();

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

static_assert(detail::bindingsAgreeWithSchema<Face::Impl>(), "the fields of Face::Impl disagree with the schema");

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Face)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Face::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Face::Impl>;
