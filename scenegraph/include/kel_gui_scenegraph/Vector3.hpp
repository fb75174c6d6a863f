// Vector3.hpp - a vector of three Real coordinates: a vertex, a normal, a translation, an axis.
#pragma once

#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/HandleBase.hpp>
#include <kel_gui_scenegraph/detail/Instances.hpp>

#include <orv/Model.hpp>

#include <boost/uuid/uuid.hpp>

#include <string_view>

namespace kel_gui_scenegraph {

class Vector3 : public detail::HandleBase<Vector3> {
public:
    class Impl;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Vector3 create(const orv::Model& model, const boost::uuids::uuid& uuid);
};

class Vector3::Impl final : public detail::ElementImplBase<Vector3::Impl> {
public:
    class Storage;
    static constexpr std::string_view kSchemaClass = "Vector3";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Vector3 This() const;

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    double getX() const noexcept { return m_x; }
    void setX(double value) { setAttribute<Bindings::X>(value); }
    double getY() const noexcept { return m_y; }
    void setY(double value) { setAttribute<Bindings::Y>(value); }
    double getZ() const noexcept { return m_z; }
    void setZ(double value) { setAttribute<Bindings::Z>(value); }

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

static_assert(detail::bindingsAgreeWithSchema<Vector3::Impl>(), "the fields of Vector3::Impl disagree with the schema");

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Vector3)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Vector3::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Vector3::Impl>;
