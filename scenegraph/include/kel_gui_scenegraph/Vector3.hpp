// Vector3.hpp - a vector of three Real coordinates: a vertex, a normal, a translation, an axis.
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
#include <orv/query/Query.hpp>

#include <boost/uuid/uuid.hpp>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace kel_gui_scenegraph {

class Vector3 : public detail::HandleBase<Vector3> {
public:
    class Impl;
    class Builder;
    class Constrainables;
    /// How a createInto member receives the builder of a new Vector3 (not owned).
    using BuilderWrapper = detail::BuilderWrapper<Vector3>;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Vector3 create(const orv::Model& model, const boost::uuids::uuid& uuid);

    // Class-level query handles, one per property in member order; each is built on its first
    // call (once, whichever threads call) and released at exit, so a host's static destructor or a
    // thread still running when main returns may find it released (an empty property).
    static const detail::ClassQueryHandle<Vector3, double>& x();
    static const detail::ClassQueryHandle<Vector3, double>& y();
    static const detail::ClassQueryHandle<Vector3, double>& z();
};

class Vector3::Impl final : public detail::ElementImplBase<Vector3::Impl> {
public:
    class Storage;
    class BuilderImpl;
    template <class Self>
    using BuilderBase = detail::ElementBuilder<Self, Impl>;
    static constexpr std::string_view kSchemaClass = "Vector3";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    /// The construction from a builder's values part: each attribute as given to the builder (its
    /// default where none was given); no child yet.
    Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Vector3 This() const;

    /// Creates the children given to `builder` as child builders and puts them into this element:
    /// called by the builder's creation run, right after this element was announced.
    void cascadeCreation(BuilderImpl& builder);

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    double getX() const noexcept { return m_x; }
    void setX(double value);
    double getY() const noexcept { return m_y; }
    void setY(double value);
    double getZ() const noexcept { return m_z; }
    void setZ(double value);

private:
    double m_x = initialValue<Bindings::X>();
    double m_y = initialValue<Bindings::Y>();
    double m_z = initialValue<Bindings::Z>();

public:
    /// The schema property each field holds.
    struct Bindings {
        using X = detail::Bind<"x", &Impl::m_x>;
        using Y = detail::Bind<"y", &Impl::m_y>;
        using Z = detail::Bind<"z", &Impl::m_z>;
    };
    using Fields = detail::FieldList<Bindings::X, Bindings::Y, Bindings::Z>;
};

class Vector3::Impl::Storage final : public detail::ElementStorage<Vector3::Impl> {
public:
    using ElementStorage::ElementStorage;
};

/// The values given to a Vector3 builder, read when its element is created.
class Vector3::Impl::BuilderImpl : public detail::BuilderImplBase<Vector3::Impl, Vector3::Impl::BuilderImpl> {
public:
    using BuilderImplBase::BuilderImplBase;
    ~BuilderImpl() override;

    // What the doSet and doAdd members store is used only where setOrAdd set the property's bit.
    void doSetX(double value) { store<Bindings::X>(value); }
    double getX() const { return attribute<Bindings::X>(); }
    void doSetY(double value) { store<Bindings::Y>(value); }
    double getY() const { return attribute<Bindings::Y>(); }
    void doSetZ(double value) { store<Bindings::Z>(value); }
    double getZ() const { return attribute<Bindings::Z>(); }

private:
    double m_x = detail::attributeDefault<Bindings::X>();
    double m_y = detail::attributeDefault<Bindings::Y>();
    double m_z = detail::attributeDefault<Bindings::Z>();

public:
    /// The schema property each field holds.
    struct Bindings {
        using X = detail::Bind<"x", &BuilderImpl::m_x>;
        using Y = detail::Bind<"y", &BuilderImpl::m_y>;
        using Z = detail::Bind<"z", &BuilderImpl::m_z>;
    };
    using Fields = detail::FieldList<Bindings::X, Bindings::Y, Bindings::Z>;
};

class Vector3::Builder : public Vector3::Impl::BuilderBase<Vector3::Builder> {
public:
    /// A builder of a Vector3 in `model`.
    explicit Builder(const orv::Model& model) : Impl::BuilderBase<Builder>(model) {}
    /// A builder bound to no model yet: setModel, or the creation run it joins, binds it.
    Builder() = default;
    ~Builder() override;
    const orv::meta::Class& getMetaClass() const override { return Vector3::metaClass(); }
};

/// The query handles of Vector3's properties, attached to this constraint set.
class Vector3::Constrainables final : public orv::ModelElement::Constrainables {
public:
    static constexpr std::string_view kSchemaClass = Impl::kSchemaClass;

    Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                   orv::query::SearchClassMatchMode mode);
    /// The same with the class Vector3.
    explicit Constrainables(
        const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode);

    detail::InstanceQueryHandle<double> x = detail::queryMember<Members::X>(*this);
    detail::InstanceQueryHandle<double> y = detail::queryMember<Members::Y>(*this);
    detail::InstanceQueryHandle<double> z = detail::queryMember<Members::Z>(*this);

    /// The schema property each member stands for.
    struct Members {
        using X = detail::QueryMember<"x", &Constrainables::x>;
        using Y = detail::QueryMember<"y", &Constrainables::y>;
        using Z = detail::QueryMember<"z", &Constrainables::z>;
    };
    using Fields = detail::FieldList<Members::X, Members::Y, Members::Z>;
};

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Vector3)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Vector3::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Vector3::Impl>;
extern template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Vector3::Impl,
                                                                  kel_gui_scenegraph::Vector3::Impl::BuilderImpl>;
extern template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Vector3::Builder,
                                                                 kel_gui_scenegraph::Vector3::Impl>;
