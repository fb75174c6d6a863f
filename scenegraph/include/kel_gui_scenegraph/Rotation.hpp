// Rotation.hpp - a rotation by an angle (radians) about an axis.
#pragma once

#include <kel_gui_scenegraph/Vector3.hpp>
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

class Rotation : public detail::HandleBase<Rotation> {
public:
    class Impl;
    class Builder;
    class Constrainables;
    /// How a createInto member receives the builder of a new Rotation (not owned).
    using BuilderWrapper = detail::BuilderWrapper<Rotation>;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Rotation create(const orv::Model& model, const boost::uuids::uuid& uuid);

    // Class-level query handles, one per property in member order; each is built on its first
    // call (once, whichever threads call) and released at exit, so a host's static destructor or a
    // thread still running when main returns may find it released (an empty property).
    static const detail::ClassQueryHandle<Rotation, double>& angle();
    static const detail::ClassQueryHandle<Rotation, Vector3>& axis();
};

class Rotation::Impl final : public detail::ElementImplBase<Rotation::Impl> {
public:
    class Storage;
    class BuilderImpl;
    template <class Self>
    using BuilderBase = detail::ElementBuilder<Self, Impl>;
    static constexpr std::string_view kSchemaClass = "Rotation";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    /// The construction from a builder's values part: each attribute as given to the builder (its
    /// default where none was given); no child yet.
    Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Rotation This() const;

    /// Creates the children given to `builder` as child builders and puts them into this element:
    /// called by the builder's creation run, right after this element was announced.
    void cascadeCreation(BuilderImpl& builder);

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    double getAngle() const noexcept { return m_angle; }
    void setAngle(double value);

    // axis: a contained Vector3, or none.
    void setAxis(const Vector3& child) { setChild<Bindings::Axis>(child); }
    Vector3 getAxis() const { return getChild<Bindings::Axis>(); }
    bool hasAxis() const noexcept { return hasChild<Bindings::Axis>(); }
    void basicSetAxis(const Vector3& child) { basicSetChild<Bindings::Axis>(child); }
    /// A new Vector3 from `builder`, created with `uuid` in this element's model and set as axis,
    /// in one transaction: nothing of it stays when that fails.
    Vector3 createIntoAxis(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid);

private:
    double m_angle = initialValue<Bindings::Angle>();
    mutable Vector3 m_axis;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Angle = detail::Bind<"angle", &Impl::m_angle>;
        using Axis = detail::Bind<"axis", &Impl::m_axis>;
    };
    using Fields = detail::FieldList<Bindings::Angle, Bindings::Axis>;
};

class Rotation::Impl::Storage final : public detail::ElementStorage<Rotation::Impl> {
public:
    using ElementStorage::ElementStorage;
};

/// The values given to a Rotation builder, read when its element is created.
class Rotation::Impl::BuilderImpl : public detail::BuilderImplBase<Rotation::Impl, Rotation::Impl::BuilderImpl> {
public:
    using BuilderImplBase::BuilderImplBase;
    ~BuilderImpl() override;

    // What the doSet and doAdd members store is used only where setOrAdd set the property's bit.
    void doSetAngle(double value) { store<Bindings::Angle>(value); }
    double getAngle() const { return attribute<Bindings::Angle>(); }
    void doSetAxis(std::unique_ptr<orv::ModelElement::Builder> child) { storeChild<Bindings::Axis>(std::move(child)); }
    Vector3 getAxis() const { return childElement<Bindings::Axis, Vector3>(); }

private:
    double m_angle = detail::attributeDefault<Bindings::Angle>();
    std::unique_ptr<orv::ModelElement::Builder> m_axis;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Angle = detail::Bind<"angle", &BuilderImpl::m_angle>;
        using Axis = detail::Bind<"axis", &BuilderImpl::m_axis>;
    };
    using Fields = detail::FieldList<Bindings::Angle, Bindings::Axis>;
};

class Rotation::Builder : public Rotation::Impl::BuilderBase<Rotation::Builder> {
public:
    /// A builder of a Rotation in `model`.
    explicit Builder(const orv::Model& model) : Impl::BuilderBase<Builder>(model) {}
    /// A builder bound to no model yet: setModel, or the creation run it joins, binds it.
    Builder() = default;
    ~Builder() override;
    const orv::meta::Class& getMetaClass() const override { return Rotation::metaClass(); }
};

/// The query handles of Rotation's properties, attached to this constraint set.
class Rotation::Constrainables final : public orv::ModelElement::Constrainables {
public:
    static constexpr std::string_view kSchemaClass = Impl::kSchemaClass;

    Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                   orv::query::SearchClassMatchMode mode);
    /// The same with the class Rotation.
    explicit Constrainables(
        const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode);

    detail::InstanceQueryHandle<double> angle = detail::queryMember<Members::Angle>(*this);
    detail::InstanceQueryHandle<Vector3> axis = detail::queryMember<Members::Axis>(*this);

    /// The schema property each member stands for.
    struct Members {
        using Angle = detail::QueryMember<"angle", &Constrainables::angle>;
        using Axis = detail::QueryMember<"axis", &Constrainables::axis>;
    };
    using Fields = detail::FieldList<Members::Angle, Members::Axis>;
};

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Rotation)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Rotation::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Rotation::Impl>;
extern template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Rotation::Impl,
                                                                  kel_gui_scenegraph::Rotation::Impl::BuilderImpl>;
extern template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Rotation::Builder,
                                                                 kel_gui_scenegraph::Rotation::Impl>;
