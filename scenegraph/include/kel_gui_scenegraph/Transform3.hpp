// Transform3.hpp - a transform: a rotation, a translation and a scale.
#pragma once

#include <kel_gui_scenegraph/Rotation.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>
#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/HandleBase.hpp>
#include <kel_gui_scenegraph/detail/Instances.hpp>

#include <orv/Model.hpp>

#include <boost/uuid/uuid.hpp>

#include <string_view>

namespace kel_gui_scenegraph {

class Transform3 : public detail::HandleBase<Transform3> {
public:
    class Impl;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Transform3 create(const orv::Model& model, const boost::uuids::uuid& uuid);
};

class Transform3::Impl final : public detail::ElementImplBase<Transform3::Impl> {
public:
    class Storage;
    static constexpr std::string_view kSchemaClass = "Transform3";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Transform3 This() const;

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    double getScale() const noexcept { return m_scale; }
    void setScale(double value) { setAttribute<Bindings::Scale>(value); }

    // rotation: a contained Rotation, or none.
    void setRotation(const Rotation& child) { setChild<Bindings::Rotation>(child); }
    Rotation getRotation() const { return getChild<Bindings::Rotation>(); }
    bool hasRotation() const noexcept { return hasChild<Bindings::Rotation>(); }
    void basicSetRotation(const Rotation& child) { basicSetChild<Bindings::Rotation>(child); }

    // translation: a contained Vector3, or none.
    void setTranslation(const Vector3& child) { setChild<Bindings::Translation>(child); }
    Vector3 getTranslation() const { return getChild<Bindings::Translation>(); }
    bool hasTranslation() const noexcept { return hasChild<Bindings::Translation>(); }
    void basicSetTranslation(const Vector3& child) { basicSetChild<Bindings::Translation>(child); }

private:
    double m_scale = initialValue<Bindings::Scale>();
    mutable Rotation m_rotation;
    mutable Vector3 m_translation;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Scale = detail::Bind<"scale", &Impl::m_scale>;
        using Rotation = detail::Bind<"rotation", &Impl::m_rotation>;
        using Translation = detail::Bind<"translation", &Impl::m_translation>;
    };
    using Fields = detail::FieldList<Bindings::Scale, Bindings::Rotation, Bindings::Translation>;
};

class Transform3::Impl::Storage final : public detail::ElementStorage<Transform3::Impl> {
public:
    using ElementStorage::ElementStorage;
};

static_assert(detail::bindingsAgreeWithSchema<Transform3::Impl>(), "the fields of Transform3::Impl disagree with the schema");

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Transform3)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Transform3::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Transform3::Impl>;
