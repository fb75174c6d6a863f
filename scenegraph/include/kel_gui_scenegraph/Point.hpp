// Point.hpp - a named point, a salient point of a curve or a surface.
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

class Point : public detail::HandleBase<Point> {
public:
    class Impl;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Point create(const orv::Model& model, const boost::uuids::uuid& uuid);
};

class Point::Impl final : public detail::ElementImplBase<Point::Impl> {
public:
    class Storage;
    static constexpr std::string_view kSchemaClass = "Point";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Point This() const;

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    const std::u16string& getName() const noexcept { return m_name; }
    void setName(const std::u16string& value) { setAttribute<Bindings::Name>(value); }

    // coords: a contained Vector3, or none.
    void setCoords(const Vector3& child) { setChild<Bindings::Coords>(child); }
    Vector3 getCoords() const { return getChild<Bindings::Coords>(); }
    bool hasCoords() const noexcept { return hasChild<Bindings::Coords>(); }
    void basicSetCoords(const Vector3& child) { basicSetChild<Bindings::Coords>(child); }

private:
    std::u16string m_name = initialValue<Bindings::Name>();
    mutable Vector3 m_coords;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &Impl::m_name>;
        using Coords = detail::Bind<"coords", &Impl::m_coords>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::Coords>;
};

class Point::Impl::Storage final : public detail::ElementStorage<Point::Impl> {
public:
    using ElementStorage::ElementStorage;
};

static_assert(detail::bindingsAgreeWithSchema<Point::Impl>(), "the fields of Point::Impl disagree with the schema");

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Point)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Point::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Point::Impl>;
