// Color.hpp - a colour: red, green, blue and alpha, each a Real from 0 to 1.
#pragma once

#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/HandleBase.hpp>
#include <kel_gui_scenegraph/detail/Instances.hpp>

#include <orv/Model.hpp>

#include <boost/uuid/uuid.hpp>

#include <string_view>

namespace kel_gui_scenegraph {

class Color : public detail::HandleBase<Color> {
public:
    class Impl;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Color create(const orv::Model& model, const boost::uuids::uuid& uuid);
};

class Color::Impl final : public detail::ElementImplBase<Color::Impl> {
public:
    class Storage;
    static constexpr std::string_view kSchemaClass = "Color";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Color This() const;

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    double getR() const noexcept { return m_r; }
    void setR(double value) { setAttribute<Bindings::R>(value); }
    double getG() const noexcept { return m_g; }
    void setG(double value) { setAttribute<Bindings::G>(value); }
    double getB() const noexcept { return m_b; }
    void setB(double value) { setAttribute<Bindings::B>(value); }
    double getA() const noexcept { return m_a; }
    void setA(double value) { setAttribute<Bindings::A>(value); }

private:
    double m_r = initialValue<Bindings::R>();
    double m_g = initialValue<Bindings::G>();
    double m_b = initialValue<Bindings::B>();
    double m_a = initialValue<Bindings::A>();

public:
    /// The schema property each field holds.
    struct Bindings {
        using R = detail::Bind<"r", &Impl::m_r>;
        using G = detail::Bind<"g", &Impl::m_g>;
        using B = detail::Bind<"b", &Impl::m_b>;
        using A = detail::Bind<"a", &Impl::m_a>;
    };
    using Fields = detail::FieldList<Bindings::R, Bindings::G, Bindings::B, Bindings::A>;
};

class Color::Impl::Storage final : public detail::ElementStorage<Color::Impl> {
public:
    using ElementStorage::ElementStorage;
};

static_assert(detail::bindingsAgreeWithSchema<Color::Impl>(), "the fields of Color::Impl disagree with the schema");

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Color)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Color::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Color::Impl>;
