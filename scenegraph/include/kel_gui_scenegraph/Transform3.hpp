// Transform3.hpp - a transform: a rotation, a translation and a scale.
#pragma once

#include <kel_gui_scenegraph/Rotation.hpp>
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

class Transform3 : public detail::HandleBase<Transform3> {
public:
    class Impl;
    class Builder;
    class Constrainables;
    /// How a createInto member receives the builder of a new Transform3 (not owned).
    using BuilderWrapper = detail::BuilderWrapper<Transform3>;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Transform3 create(const orv::Model& model, const boost::uuids::uuid& uuid);

    // Class-level query handles, one per property in member order; each is built on its first
    // call (once, whichever threads call) and released at exit, so a host's static destructor or a
    // thread still running when main returns may find it released (an empty property).
    static const detail::ClassQueryHandle<Transform3, double>& scale();
    static const detail::ClassQueryHandle<Transform3, Rotation>& rotation();
    static const detail::ClassQueryHandle<Transform3, Vector3>& translation();
};

class Transform3::Impl final : public detail::ElementImplBase<Transform3::Impl> {
public:
    class Storage;
    class BuilderImpl;
    template <class Self>
    using BuilderBase = detail::ElementBuilder<Self, Impl>;
    static constexpr std::string_view kSchemaClass = "Transform3";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    /// The construction from a builder's values part: each attribute as given to the builder (its
    /// default where none was given); no child yet.
    Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Transform3 This() const;

    /// Creates the children given to `builder` as child builders and puts them into this element:
    /// called by the builder's creation run, right after this element was announced.
    void cascadeCreation(BuilderImpl& builder);

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    double getScale() const noexcept { return m_scale; }
    void setScale(double value);

    // rotation: a contained Rotation, or none.
    void setRotation(const Rotation& child) { setChild<Bindings::Rotation>(child); }
    Rotation getRotation() const { return getChild<Bindings::Rotation>(); }
    bool hasRotation() const noexcept { return hasChild<Bindings::Rotation>(); }
    void basicSetRotation(const Rotation& child) { basicSetChild<Bindings::Rotation>(child); }
    /// A new Rotation from `builder`, created with `uuid` in this element's model and set as rotation,
    /// in one transaction: nothing of it stays when that fails.
    Rotation createIntoRotation(Rotation::BuilderWrapper builder, const boost::uuids::uuid& uuid);

    // translation: a contained Vector3, or none.
    void setTranslation(const Vector3& child) { setChild<Bindings::Translation>(child); }
    Vector3 getTranslation() const { return getChild<Bindings::Translation>(); }
    bool hasTranslation() const noexcept { return hasChild<Bindings::Translation>(); }
    void basicSetTranslation(const Vector3& child) { basicSetChild<Bindings::Translation>(child); }
    /// A new Vector3 from `builder`, created with `uuid` in this element's model and set as translation,
    /// in one transaction: nothing of it stays when that fails.
    Vector3 createIntoTranslation(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid);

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

/// The values given to a Transform3 builder, read when its element is created.
class Transform3::Impl::BuilderImpl : public detail::BuilderImplBase<Transform3::Impl, Transform3::Impl::BuilderImpl> {
public:
    using BuilderImplBase::BuilderImplBase;
    ~BuilderImpl() override;

    // What the doSet and doAdd members store is used only where setOrAdd set the property's bit.
    void doSetScale(double value) { store<Bindings::Scale>(value); }
    double getScale() const { return attribute<Bindings::Scale>(); }
    void doSetRotation(std::unique_ptr<orv::ModelElement::Builder> child) {
        storeChild<Bindings::Rotation>(std::move(child));
    }
    Rotation getRotation() const { return childElement<Bindings::Rotation, Rotation>(); }
    void doSetTranslation(std::unique_ptr<orv::ModelElement::Builder> child) {
        storeChild<Bindings::Translation>(std::move(child));
    }
    Vector3 getTranslation() const { return childElement<Bindings::Translation, Vector3>(); }

private:
    double m_scale = detail::attributeDefault<Bindings::Scale>();
    std::unique_ptr<orv::ModelElement::Builder> m_rotation;
    std::unique_ptr<orv::ModelElement::Builder> m_translation;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Scale = detail::Bind<"scale", &BuilderImpl::m_scale>;
        using Rotation = detail::Bind<"rotation", &BuilderImpl::m_rotation>;
        using Translation = detail::Bind<"translation", &BuilderImpl::m_translation>;
    };
    using Fields = detail::FieldList<Bindings::Scale, Bindings::Rotation, Bindings::Translation>;
};

class Transform3::Builder : public Transform3::Impl::BuilderBase<Transform3::Builder> {
public:
    /// A builder of a Transform3 in `model`.
    explicit Builder(const orv::Model& model) : Impl::BuilderBase<Builder>(model) {}
    /// A builder bound to no model yet: setModel, or the creation run it joins, binds it.
    Builder() = default;
    ~Builder() override;
    const orv::meta::Class& getMetaClass() const override { return Transform3::metaClass(); }
};

/// The query handles of Transform3's properties, attached to this constraint set.
class Transform3::Constrainables final : public orv::ModelElement::Constrainables {
public:
    static constexpr std::string_view kSchemaClass = Impl::kSchemaClass;

    Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                   orv::query::SearchClassMatchMode mode);
    /// The same with the class Transform3.
    explicit Constrainables(
        const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode);

    detail::InstanceQueryHandle<double> scale = detail::queryMember<Members::Scale>(*this);
    detail::InstanceQueryHandle<Rotation> rotation = detail::queryMember<Members::Rotation>(*this);
    detail::InstanceQueryHandle<Vector3> translation = detail::queryMember<Members::Translation>(*this);

    /// The schema property each member stands for.
    struct Members {
        using Scale = detail::QueryMember<"scale", &Constrainables::scale>;
        using Rotation = detail::QueryMember<"rotation", &Constrainables::rotation>;
        using Translation = detail::QueryMember<"translation", &Constrainables::translation>;
    };
    using Fields = detail::FieldList<Members::Scale, Members::Rotation, Members::Translation>;
};

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Transform3)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Transform3::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Transform3::Impl>;
extern template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Transform3::Impl,
                                                                  kel_gui_scenegraph::Transform3::Impl::BuilderImpl>;
extern template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Transform3::Builder,
                                                                 kel_gui_scenegraph::Transform3::Impl>;
