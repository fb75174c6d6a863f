// Direction.hpp - a named direction, a salient direction of a curve or a surface.
#pragma once

#include <kel_gui_scenegraph/Vector3.hpp>
#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/HandleBase.hpp>
#include <kel_gui_scenegraph/detail/Instances.hpp>

#include <orv/Model.hpp>

#include <boost/uuid/uuid.hpp>

#include <string>
#include <string_view>

namespace kel_gui_scenegraph {

class Direction : public detail::HandleBase<Direction> {
public:
    class Impl;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Direction create(const orv::Model& model, const boost::uuids::uuid& uuid);
};

class Direction::Impl final : public detail::ElementImplBase<Direction::Impl> {
public:
    class Storage;
    static constexpr std::string_view kSchemaClass = "Direction";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Direction This() const;

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    const std::u16string& getName() const noexcept { return m_name; }
    void setName(const std::u16string& value) { setAttribute<Bindings::Name>(value); }

    // dir: a contained Vector3, or none.
    void setDir(const Vector3& child) { setChild<Bindings::Dir>(child); }
    Vector3 getDir() const { return getChild<Bindings::Dir>(); }
    bool hasDir() const noexcept { return hasChild<Bindings::Dir>(); }
    void basicSetDir(const Vector3& child) { basicSetChild<Bindings::Dir>(child); }

private:
    std::u16string m_name = initialValue<Bindings::Name>();
    mutable Vector3 m_dir;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &Impl::m_name>;
        using Dir = detail::Bind<"dir", &Impl::m_dir>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::Dir>;
};

class Direction::Impl::Storage final : public detail::ElementStorage<Direction::Impl> {
public:
    using ElementStorage::ElementStorage;
};

static_assert(detail::bindingsAgreeWithSchema<Direction::Impl>(), "the fields of Direction::Impl disagree with the schema");

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Direction)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Direction::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Direction::Impl>;
