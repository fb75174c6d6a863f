// Frame.hpp - a frame of a renderable: its name and identifier, where its origin and axes are
// taken from, and its transform to the reference frame.
#pragma once

#include <kel_gui_scenegraph/DirectedAxis.hpp>
#include <kel_gui_scenegraph/Source.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/HandleBase.hpp>
#include <kel_gui_scenegraph/detail/Instances.hpp>

#include <orv/Model.hpp>

#include <boost/uuid/uuid.hpp>

#include <string>
#include <string_view>

namespace kel_gui_scenegraph {

class Frame : public detail::HandleBase<Frame> {
public:
    class Impl;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Frame create(const orv::Model& model, const boost::uuids::uuid& uuid);
};

class Frame::Impl final : public detail::ElementImplBase<Frame::Impl> {
public:
    class Storage;
    static constexpr std::string_view kSchemaClass = "Frame";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Frame This() const;

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    const std::u16string& getName() const noexcept { return m_name; }
    void setName(const std::u16string& value) { setAttribute<Bindings::Name>(value); }
    const std::u16string& getId() const noexcept { return m_id; }
    void setId(const std::u16string& value) { setAttribute<Bindings::Id>(value); }
    Source getOriginSource() const noexcept { return m_originSource; }
    void setOriginSource(const Source& value) { setAttribute<Bindings::OriginSource>(value); }
    const std::u16string& getOriginFeatureName() const noexcept { return m_originFeatureName; }
    void setOriginFeatureName(const std::u16string& value) { setAttribute<Bindings::OriginFeatureName>(value); }
    DirectedAxis getPrimaryAxis() const noexcept { return m_primaryAxis; }
    void setPrimaryAxis(const DirectedAxis& value) { setAttribute<Bindings::PrimaryAxis>(value); }
    Source getPrimaryAxisSource() const noexcept { return m_primaryAxisSource; }
    void setPrimaryAxisSource(const Source& value) { setAttribute<Bindings::PrimaryAxisSource>(value); }
    DirectedAxis getPrimaryAxisSourceDir() const noexcept { return m_primaryAxisSourceDir; }
    void setPrimaryAxisSourceDir(const DirectedAxis& value) { setAttribute<Bindings::PrimaryAxisSourceDir>(value); }
    const std::u16string& getPrimaryAxisFeatureName() const noexcept { return m_primaryAxisFeatureName; }
    void setPrimaryAxisFeatureName(const std::u16string& value) { setAttribute<Bindings::PrimaryAxisFeatureName>(value); }
    DirectedAxis getSecondaryAxis() const noexcept { return m_secondaryAxis; }
    void setSecondaryAxis(const DirectedAxis& value) { setAttribute<Bindings::SecondaryAxis>(value); }
    Source getSecondaryAxisSource() const noexcept { return m_secondaryAxisSource; }
    void setSecondaryAxisSource(const Source& value) { setAttribute<Bindings::SecondaryAxisSource>(value); }
    DirectedAxis getSecondaryAxisSourceDir() const noexcept { return m_secondaryAxisSourceDir; }
    void setSecondaryAxisSourceDir(const DirectedAxis& value) { setAttribute<Bindings::SecondaryAxisSourceDir>(value); }
    const std::u16string& getSecondaryAxisFeatureName() const noexcept { return m_secondaryAxisFeatureName; }
    void setSecondaryAxisFeatureName(const std::u16string& value) { setAttribute<Bindings::SecondaryAxisFeatureName>(value); }

    // toRefTransform: a contained Transform3, or none.
    void setToRefTransform(const Transform3& child) { setChild<Bindings::ToRefTransform>(child); }
    Transform3 getToRefTransform() const { return getChild<Bindings::ToRefTransform>(); }
    bool hasToRefTransform() const noexcept { return hasChild<Bindings::ToRefTransform>(); }
    void basicSetToRefTransform(const Transform3& child) { basicSetChild<Bindings::ToRefTransform>(child); }

private:
    std::u16string m_name = initialValue<Bindings::Name>();
    std::u16string m_id = initialValue<Bindings::Id>();
    Source m_originSource = initialValue<Bindings::OriginSource>();
    std::u16string m_originFeatureName = initialValue<Bindings::OriginFeatureName>();
    DirectedAxis m_primaryAxis = initialValue<Bindings::PrimaryAxis>();
    Source m_primaryAxisSource = initialValue<Bindings::PrimaryAxisSource>();
    DirectedAxis m_primaryAxisSourceDir = initialValue<Bindings::PrimaryAxisSourceDir>();
    std::u16string m_primaryAxisFeatureName = initialValue<Bindings::PrimaryAxisFeatureName>();
    DirectedAxis m_secondaryAxis = initialValue<Bindings::SecondaryAxis>();
    Source m_secondaryAxisSource = initialValue<Bindings::SecondaryAxisSource>();
    DirectedAxis m_secondaryAxisSourceDir = initialValue<Bindings::SecondaryAxisSourceDir>();
    std::u16string m_secondaryAxisFeatureName = initialValue<Bindings::SecondaryAxisFeatureName>();
    mutable Transform3 m_toRefTransform;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &Impl::m_name>;
        using Id = detail::Bind<"id", &Impl::m_id>;
        using OriginSource = detail::Bind<"originSource", &Impl::m_originSource>;
        using OriginFeatureName = detail::Bind<"originFeatureName", &Impl::m_originFeatureName>;
        using PrimaryAxis = detail::Bind<"primaryAxis", &Impl::m_primaryAxis>;
        using PrimaryAxisSource = detail::Bind<"primaryAxisSource", &Impl::m_primaryAxisSource>;
        using PrimaryAxisSourceDir = detail::Bind<"primaryAxisSourceDir", &Impl::m_primaryAxisSourceDir>;
        using PrimaryAxisFeatureName = detail::Bind<"primaryAxisFeatureName", &Impl::m_primaryAxisFeatureName>;
        using SecondaryAxis = detail::Bind<"secondaryAxis", &Impl::m_secondaryAxis>;
        using SecondaryAxisSource = detail::Bind<"secondaryAxisSource", &Impl::m_secondaryAxisSource>;
        using SecondaryAxisSourceDir = detail::Bind<"secondaryAxisSourceDir", &Impl::m_secondaryAxisSourceDir>;
        using SecondaryAxisFeatureName = detail::Bind<"secondaryAxisFeatureName", &Impl::m_secondaryAxisFeatureName>;
        using ToRefTransform = detail::Bind<"toRefTransform", &Impl::m_toRefTransform>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::Id, Bindings::OriginSource, Bindings::OriginFeatureName, Bindings::PrimaryAxis, Bindings::PrimaryAxisSource, Bindings::PrimaryAxisSourceDir, Bindings::PrimaryAxisFeatureName, Bindings::SecondaryAxis, Bindings::SecondaryAxisSource, Bindings::SecondaryAxisSourceDir, Bindings::SecondaryAxisFeatureName, Bindings::ToRefTransform>;
};

class Frame::Impl::Storage final : public detail::ElementStorage<Frame::Impl> {
public:
    using ElementStorage::ElementStorage;
};

static_assert(detail::bindingsAgreeWithSchema<Frame::Impl>(), "the fields of Frame::Impl disagree with the schema");

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Frame)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Frame::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Frame::Impl>;
