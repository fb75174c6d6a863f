// Rotation.hpp - a rotation by an angle (radians) about an axis.
#pragma once

#include <kel_gui_scenegraph/Vector3.hpp>
#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/HandleBase.hpp>
#include <kel_gui_scenegraph/detail/Instances.hpp>

#include <orv/Model.hpp>

#include <boost/uuid/uuid.hpp>

#include <string_view>

namespace kel_gui_scenegraph {

class Rotation : public detail::HandleBase<Rotation> {
public:
    class Impl;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Rotation create(const orv::Model& model, const boost::uuids::uuid& uuid);
};

class Rotation::Impl final : public detail::ElementImplBase<Rotation::Impl> {
public:
    class Storage;
    static constexpr std::string_view kSchemaClass = "Rotation";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Rotation This() const;

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    double getAngle() const noexcept { return m_angle; }
    void setAngle(double value) { setAttribute<Bindings::Angle>(value); }

    // axis: a contained Vector3, or none.
    void setAxis(const Vector3& child) { setChild<Bindings::Axis>(child); }
    Vector3 getAxis() const { return getChild<Bindings::Axis>(); }
    bool hasAxis() const noexcept { return hasChild<Bindings::Axis>(); }
    void basicSetAxis(const Vector3& child) { basicSetChild<Bindings::Axis>(child); }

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

static_assert(detail::bindingsAgreeWithSchema<Rotation::Impl>(), "the fields of Rotation::Impl disagree with the schema");

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Rotation)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Rotation::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Rotation::Impl>;
