// Color.hpp - a colour: red, green, blue and alpha, each a Real from 0 to 1.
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

class Color : public detail::HandleBase<Color> {
public:
    class Impl;
    class Builder;
    class Constrainables;
    /// How a createInto member receives the builder of a new Color (not owned).
    using BuilderWrapper = detail::BuilderWrapper<Color>;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Color create(const orv::Model& model, const boost::uuids::uuid& uuid);

    // Class-level query handles, one per property in member order; each is built on its first
    // call (once, whichever threads call) and released at exit, so a host's static destructor or a
    // thread still running when main returns may find it released (an empty property).
    static const detail::ClassQueryHandle<Color, double>& r();
    static const detail::ClassQueryHandle<Color, double>& g();
    static const detail::ClassQueryHandle<Color, double>& b();
    static const detail::ClassQueryHandle<Color, double>& a();
};

class Color::Impl final : public detail::ElementImplBase<Color::Impl> {
public:
    class Storage;
    class BuilderImpl;
    template <class Self>
    using BuilderBase = detail::ElementBuilder<Self, Impl>;
    static constexpr std::string_view kSchemaClass = "Color";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    /// The construction from a builder's values part: each attribute as given to the builder (its
    /// default where none was given); no child yet.
    Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Color This() const;

    /// Creates the children given to `builder` as child builders and puts them into this element:
    /// called by the builder's creation run, right after this element was announced.
    void cascadeCreation(BuilderImpl& builder);

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    double getR() const noexcept { return m_r; }
    void setR(double value);
    double getG() const noexcept { return m_g; }
    void setG(double value);
    double getB() const noexcept { return m_b; }
    void setB(double value);
    double getA() const noexcept { return m_a; }
    void setA(double value);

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

/// The values given to a Color builder, read when its element is created.
class Color::Impl::BuilderImpl : public detail::BuilderImplBase<Color::Impl, Color::Impl::BuilderImpl> {
public:
    using BuilderImplBase::BuilderImplBase;
    ~BuilderImpl() override;

    // What the doSet and doAdd members store is used only where setOrAdd set the property's bit.
    void doSetR(double value) { store<Bindings::R>(value); }
    double getR() const { return attribute<Bindings::R>(); }
    void doSetG(double value) { store<Bindings::G>(value); }
    double getG() const { return attribute<Bindings::G>(); }
    void doSetB(double value) { store<Bindings::B>(value); }
    double getB() const { return attribute<Bindings::B>(); }
    void doSetA(double value) { store<Bindings::A>(value); }
    double getA() const { return attribute<Bindings::A>(); }

private:
    double m_r = detail::attributeDefault<Bindings::R>();
    double m_g = detail::attributeDefault<Bindings::G>();
    double m_b = detail::attributeDefault<Bindings::B>();
    double m_a = detail::attributeDefault<Bindings::A>();

public:
    /// The schema property each field holds.
    struct Bindings {
        using R = detail::Bind<"r", &BuilderImpl::m_r>;
        using G = detail::Bind<"g", &BuilderImpl::m_g>;
        using B = detail::Bind<"b", &BuilderImpl::m_b>;
        using A = detail::Bind<"a", &BuilderImpl::m_a>;
    };
    using Fields = detail::FieldList<Bindings::R, Bindings::G, Bindings::B, Bindings::A>;
};

class Color::Builder : public Color::Impl::BuilderBase<Color::Builder> {
public:
    /// A builder of a Color in `model`.
    explicit Builder(const orv::Model& model) : Impl::BuilderBase<Builder>(model) {}
    /// A builder bound to no model yet: setModel, or the creation run it joins, binds it.
    Builder() = default;
    ~Builder() override;
    const orv::meta::Class& getMetaClass() const override { return Color::metaClass(); }
};

/// The query handles of Color's properties, attached to this constraint set.
class Color::Constrainables final : public orv::ModelElement::Constrainables {
public:
    static constexpr std::string_view kSchemaClass = Impl::kSchemaClass;

    Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                   orv::query::SearchClassMatchMode mode);
    /// The same with the class Color.
    explicit Constrainables(
        const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode);

    detail::InstanceQueryHandle<double> r = detail::queryMember<Members::R>(*this);
    detail::InstanceQueryHandle<double> g = detail::queryMember<Members::G>(*this);
    detail::InstanceQueryHandle<double> b = detail::queryMember<Members::B>(*this);
    detail::InstanceQueryHandle<double> a = detail::queryMember<Members::A>(*this);

    /// The schema property each member stands for.
    struct Members {
        using R = detail::QueryMember<"r", &Constrainables::r>;
        using G = detail::QueryMember<"g", &Constrainables::g>;
        using B = detail::QueryMember<"b", &Constrainables::b>;
        using A = detail::QueryMember<"a", &Constrainables::a>;
    };
    using Fields = detail::FieldList<Members::R, Members::G, Members::B, Members::A>;
};

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Color)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Color::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Color::Impl>;
extern template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Color::Impl,
                                                                  kel_gui_scenegraph::Color::Impl::BuilderImpl>;
extern template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Color::Builder,
                                                                 kel_gui_scenegraph::Color::Impl>;
