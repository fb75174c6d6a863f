// Point.hpp - a named point, a salient point of a curve or a surface.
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
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kel_gui_scenegraph {

class Point : public detail::HandleBase<Point> {
public:
    class Impl;
    class Builder;
    class Constrainables;
    /// How a createInto member receives the builder of a new Point (not owned).
    using BuilderWrapper = detail::BuilderWrapper<Point>;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Point create(const orv::Model& model, const boost::uuids::uuid& uuid);

    // Class-level query handles, one per property in member order; each is built on its first
    // call (once, whichever threads call) and released at exit, so a host's static destructor or a
    // thread still running when main returns may find it released (an empty property).
    static const detail::ClassQueryHandle<Point, std::u16string>& name();
    static const detail::ClassQueryHandle<Point, Vector3>& coords();
};

class Point::Impl final : public detail::ElementImplBase<Point::Impl> {
public:
    class Storage;
    class BuilderImpl;
    template <class Self>
    using BuilderBase = detail::ElementBuilder<Self, Impl>;
    static constexpr std::string_view kSchemaClass = "Point";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    /// The construction from a builder's values part: each attribute as given to the builder (its
    /// default where none was given); no child yet.
    Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Point This() const;

    /// Creates the children given to `builder` as child builders and puts them into this element:
    /// called by the builder's creation run, right after this element was announced.
    void cascadeCreation(BuilderImpl& builder);

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    const std::u16string& getName() const noexcept { return m_name; }
    void setName(const std::u16string& value);

    // coords: a contained Vector3, or none.
    void setCoords(const Vector3& child) { setChild<Bindings::Coords>(child); }
    Vector3 getCoords() const { return getChild<Bindings::Coords>(); }
    bool hasCoords() const noexcept { return hasChild<Bindings::Coords>(); }
    void basicSetCoords(const Vector3& child) { basicSetChild<Bindings::Coords>(child); }
    /// A new Vector3 from `builder`, created with `uuid` in this element's model and set as coords,
    /// in one transaction: nothing of it stays when that fails.
    Vector3 createIntoCoords(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid);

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

/// The values given to a Point builder, read when its element is created.
class Point::Impl::BuilderImpl : public detail::BuilderImplBase<Point::Impl, Point::Impl::BuilderImpl> {
public:
    using BuilderImplBase::BuilderImplBase;
    ~BuilderImpl() override;

    // What the doSet and doAdd members store is used only where setOrAdd set the property's bit.
    void doSetName(const std::u16string& value) { store<Bindings::Name>(value); }
    std::u16string getName() const { return attribute<Bindings::Name>(); }
    void doSetCoords(std::unique_ptr<orv::ModelElement::Builder> child) {
        storeChild<Bindings::Coords>(std::move(child));
    }
    Vector3 getCoords() const { return childElement<Bindings::Coords, Vector3>(); }

private:
    std::u16string m_name = detail::attributeDefault<Bindings::Name>();
    std::unique_ptr<orv::ModelElement::Builder> m_coords;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &BuilderImpl::m_name>;
        using Coords = detail::Bind<"coords", &BuilderImpl::m_coords>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::Coords>;
};

class Point::Builder : public Point::Impl::BuilderBase<Point::Builder> {
public:
    /// A builder of a Point in `model`.
    explicit Builder(const orv::Model& model) : Impl::BuilderBase<Builder>(model) {}
    /// A builder bound to no model yet: setModel, or the creation run it joins, binds it.
    Builder() = default;
    ~Builder() override;
    const orv::meta::Class& getMetaClass() const override { return Point::metaClass(); }
};

/// The query handles of Point's properties, attached to this constraint set.
class Point::Constrainables final : public orv::ModelElement::Constrainables {
public:
    static constexpr std::string_view kSchemaClass = Impl::kSchemaClass;

    Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                   orv::query::SearchClassMatchMode mode);
    /// The same with the class Point.
    explicit Constrainables(
        const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode);

    detail::InstanceQueryHandle<std::u16string> name = detail::queryMember<Members::Name>(*this);
    detail::InstanceQueryHandle<Vector3> coords = detail::queryMember<Members::Coords>(*this);

    /// The schema property each member stands for.
    struct Members {
        using Name = detail::QueryMember<"name", &Constrainables::name>;
        using Coords = detail::QueryMember<"coords", &Constrainables::coords>;
    };
    using Fields = detail::FieldList<Members::Name, Members::Coords>;
};

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Point)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Point::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Point::Impl>;
extern template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Point::Impl,
                                                                  kel_gui_scenegraph::Point::Impl::BuilderImpl>;
extern template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Point::Builder,
                                                                 kel_gui_scenegraph::Point::Impl>;
