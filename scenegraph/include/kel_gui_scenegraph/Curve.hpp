// Curve.hpp - a polyline of a renderable: its vertices, whether it is closed, and its salient
// points and directions.
#pragma once

#include <kel_gui_scenegraph/Direction.hpp>
#include <kel_gui_scenegraph/Point.hpp>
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
#include <orv/ElementSequence.hpp>
#include <orv/Model.hpp>
#include <orv/query/Query.hpp>

#include <boost/uuid/uuid.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kel_gui_scenegraph {

class Curve : public detail::HandleBase<Curve> {
public:
    class Impl;
    class Builder;
    class Constrainables;
    /// How a createInto member receives the builder of a new Curve (not owned).
    using BuilderWrapper = detail::BuilderWrapper<Curve>;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Curve create(const orv::Model& model, const boost::uuids::uuid& uuid);

    // Class-level query handles, one per property in member order; each is built on its first
    // call (once, whichever threads call) and released at exit, so a host's static destructor or a
    // thread still running when main returns may find it released (an empty property).
    static const detail::ClassQueryHandle<Curve, std::u16string>& name();
    static const detail::ClassQueryHandle<Curve, bool>& isClosed();
    static const detail::ClassQueryHandle<Curve, Vector3>& vertices();
    static const detail::ClassQueryHandle<Curve, Point>& salientPts();
    static const detail::ClassQueryHandle<Curve, Direction>& salientDirs();
};

class Curve::Impl final : public detail::ElementImplBase<Curve::Impl> {
public:
    class Storage;
    class BuilderImpl;
    template <class Self>
    using BuilderBase = detail::ElementBuilder<Self, Impl>;
    static constexpr std::string_view kSchemaClass = "Curve";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    /// The construction from a builder's values part: each attribute as given to the builder (its
    /// default where none was given); no child yet.
    Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Curve This() const;

    /// Creates the children given to `builder` as child builders and puts them into this element:
    /// called by the builder's creation run, right after this element was announced.
    void cascadeCreation(BuilderImpl& builder);

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    const std::u16string& getName() const noexcept { return m_name; }
    void setName(const std::u16string& value);
    bool getIsClosed() const noexcept { return m_isClosed; }
    void setIsClosed(bool value);

    // vertices: contained Vector3 elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Vector3>* getVertices() const { return getChildren<Bindings::Vertices>(); }
    orv::ElementSequence<Vector3>* getVerticesMutable() { return getChildren<Bindings::Vertices>(); }
    bool hasVertices() const { return hasEntries<Bindings::Vertices>(); }
    /// A new Vector3 from `builder`, created with `uuid` in this element's model and appended to
    /// vertices, in one transaction: nothing of it stays when that fails.
    Vector3 createIntoVertices(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid);

    // salientPts: contained Point elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Point>* getSalientPts() const { return getChildren<Bindings::SalientPts>(); }
    orv::ElementSequence<Point>* getSalientPtsMutable() { return getChildren<Bindings::SalientPts>(); }
    bool hasSalientPts() const { return hasEntries<Bindings::SalientPts>(); }
    /// A new Point from `builder`, created with `uuid` in this element's model and appended to
    /// salientPts, in one transaction: nothing of it stays when that fails.
    Point createIntoSalientPts(Point::BuilderWrapper builder, const boost::uuids::uuid& uuid);

    // salientDirs: contained Direction elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Direction>* getSalientDirs() const { return getChildren<Bindings::SalientDirs>(); }
    orv::ElementSequence<Direction>* getSalientDirsMutable() { return getChildren<Bindings::SalientDirs>(); }
    bool hasSalientDirs() const { return hasEntries<Bindings::SalientDirs>(); }
    /// A new Direction from `builder`, created with `uuid` in this element's model and appended to
    /// salientDirs, in one transaction: nothing of it stays when that fails.
    Direction createIntoSalientDirs(Direction::BuilderWrapper builder, const boost::uuids::uuid& uuid);

private:
    std::u16string m_name = initialValue<Bindings::Name>();
    bool m_isClosed = initialValue<Bindings::IsClosed>();
    std::unique_ptr<orv::ElementSequence<Vector3>> m_vertices = newCollection<Bindings::Vertices>();
    std::unique_ptr<orv::ElementSequence<Point>> m_salientPts = newCollection<Bindings::SalientPts>();
    std::unique_ptr<orv::ElementSequence<Direction>> m_salientDirs = newCollection<Bindings::SalientDirs>();

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &Impl::m_name>;
        using IsClosed = detail::Bind<"isClosed", &Impl::m_isClosed>;
        using Vertices = detail::Bind<"vertices", &Impl::m_vertices>;
        using SalientPts = detail::Bind<"salientPts", &Impl::m_salientPts>;
        using SalientDirs = detail::Bind<"salientDirs", &Impl::m_salientDirs>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::IsClosed, Bindings::Vertices, Bindings::SalientPts,
                                     Bindings::SalientDirs>;
};

class Curve::Impl::Storage final : public detail::ElementStorage<Curve::Impl> {
public:
    using ElementStorage::ElementStorage;
};

/// The values given to a Curve builder, read when its element is created.
class Curve::Impl::BuilderImpl : public detail::BuilderImplBase<Curve::Impl, Curve::Impl::BuilderImpl> {
public:
    using BuilderImplBase::BuilderImplBase;
    ~BuilderImpl() override;

    // What the doSet and doAdd members store is used only where setOrAdd set the property's bit.
    void doSetName(const std::u16string& value) { store<Bindings::Name>(value); }
    std::u16string getName() const { return attribute<Bindings::Name>(); }
    void doSetIsClosed(bool value) { store<Bindings::IsClosed>(value); }
    bool getIsClosed() const { return attribute<Bindings::IsClosed>(); }
    void doAddVertices(std::unique_ptr<orv::ModelElement::Builder> child) {
        addChild<Bindings::Vertices>(std::move(child));
    }
    void doClearVertices() noexcept { clearList<Bindings::Vertices>(); }
    void doAddSalientPts(std::unique_ptr<orv::ModelElement::Builder> child) {
        addChild<Bindings::SalientPts>(std::move(child));
    }
    void doClearSalientPts() noexcept { clearList<Bindings::SalientPts>(); }
    void doAddSalientDirs(std::unique_ptr<orv::ModelElement::Builder> child) {
        addChild<Bindings::SalientDirs>(std::move(child));
    }
    void doClearSalientDirs() noexcept { clearList<Bindings::SalientDirs>(); }

private:
    std::u16string m_name = detail::attributeDefault<Bindings::Name>();
    bool m_isClosed = detail::attributeDefault<Bindings::IsClosed>();
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_vertices;
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_salientPts;
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_salientDirs;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &BuilderImpl::m_name>;
        using IsClosed = detail::Bind<"isClosed", &BuilderImpl::m_isClosed>;
        using Vertices = detail::Bind<"vertices", &BuilderImpl::m_vertices>;
        using SalientPts = detail::Bind<"salientPts", &BuilderImpl::m_salientPts>;
        using SalientDirs = detail::Bind<"salientDirs", &BuilderImpl::m_salientDirs>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::IsClosed, Bindings::Vertices, Bindings::SalientPts,
                                     Bindings::SalientDirs>;
};

class Curve::Builder : public Curve::Impl::BuilderBase<Curve::Builder> {
public:
    /// A builder of a Curve in `model`.
    explicit Builder(const orv::Model& model) : Impl::BuilderBase<Builder>(model) {}
    /// A builder bound to no model yet: setModel, or the creation run it joins, binds it.
    Builder() = default;
    ~Builder() override;
    const orv::meta::Class& getMetaClass() const override { return Curve::metaClass(); }
};

/// The query handles of Curve's properties, attached to this constraint set.
class Curve::Constrainables final : public orv::ModelElement::Constrainables {
public:
    static constexpr std::string_view kSchemaClass = Impl::kSchemaClass;

    Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                   orv::query::SearchClassMatchMode mode);
    /// The same with the class Curve.
    explicit Constrainables(
        const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode);

    detail::InstanceQueryHandle<std::u16string> name = detail::queryMember<Members::Name>(*this);
    detail::InstanceQueryHandle<bool> isClosed = detail::queryMember<Members::IsClosed>(*this);
    detail::InstanceQueryHandle<Vector3> vertices = detail::queryMember<Members::Vertices>(*this);
    detail::InstanceQueryHandle<Point> salientPts = detail::queryMember<Members::SalientPts>(*this);
    detail::InstanceQueryHandle<Direction> salientDirs = detail::queryMember<Members::SalientDirs>(*this);

    /// The schema property each member stands for.
    struct Members {
        using Name = detail::QueryMember<"name", &Constrainables::name>;
        using IsClosed = detail::QueryMember<"isClosed", &Constrainables::isClosed>;
        using Vertices = detail::QueryMember<"vertices", &Constrainables::vertices>;
        using SalientPts = detail::QueryMember<"salientPts", &Constrainables::salientPts>;
        using SalientDirs = detail::QueryMember<"salientDirs", &Constrainables::salientDirs>;
    };
    using Fields = detail::FieldList<Members::Name, Members::IsClosed, Members::Vertices, Members::SalientPts,
                                     Members::SalientDirs>;
};

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Curve)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Curve::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Curve::Impl>;
extern template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Curve::Impl,
                                                                  kel_gui_scenegraph::Curve::Impl::BuilderImpl>;
extern template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Curve::Builder,
                                                                 kel_gui_scenegraph::Curve::Impl>;
