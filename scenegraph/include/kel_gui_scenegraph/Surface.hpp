// Surface.hpp - a triangulated surface of a renderable: vertices, vertex (or face) normals, faces,
// salient points and directions.
#pragma once

#include <kel_gui_scenegraph/Direction.hpp>
#include <kel_gui_scenegraph/Face.hpp>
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

class Surface : public detail::HandleBase<Surface> {
public:
    class Impl;
    class Builder;
    class Constrainables;
    /// How a createInto member receives the builder of a new Surface (not owned).
    using BuilderWrapper = detail::BuilderWrapper<Surface>;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Surface create(const orv::Model& model, const boost::uuids::uuid& uuid);

    // Class-level query handles, one per property in member order; each is built on its first
    // call (once, whichever threads call) and released at exit, so a host's static destructor or a
    // thread still running when main returns may find it released (an empty property).
    static const detail::ClassQueryHandle<Surface, std::u16string>& name();
    static const detail::ClassQueryHandle<Surface, bool>& hasFaceNormals();
    static const detail::ClassQueryHandle<Surface, Vector3>& vertices();
    static const detail::ClassQueryHandle<Surface, Vector3>& normals();
    static const detail::ClassQueryHandle<Surface, Face>& faces();
    static const detail::ClassQueryHandle<Surface, Point>& salientPts();
    static const detail::ClassQueryHandle<Surface, Direction>& salientDirs();
};

class Surface::Impl final : public detail::ElementImplBase<Surface::Impl> {
public:
    class Storage;
    class BuilderImpl;
    template <class Self>
    using BuilderBase = detail::ElementBuilder<Self, Impl>;
    static constexpr std::string_view kSchemaClass = "Surface";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    /// The construction from a builder's values part: each attribute as given to the builder (its
    /// default where none was given); no child yet.
    Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Surface This() const;

    /// Creates the children given to `builder` as child builders and puts them into this element:
    /// called by the builder's creation run, right after this element was announced.
    void cascadeCreation(BuilderImpl& builder);

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    const std::u16string& getName() const noexcept { return m_name; }
    void setName(const std::u16string& value);
    bool getHasFaceNormals() const noexcept { return m_hasFaceNormals; }
    void setHasFaceNormals(bool value);

    // vertices: contained Vector3 elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Vector3>* getVertices() const { return getChildren<Bindings::Vertices>(); }
    orv::ElementSequence<Vector3>* getVerticesMutable() { return getChildren<Bindings::Vertices>(); }
    bool hasVertices() const { return hasEntries<Bindings::Vertices>(); }
    /// A new Vector3 from `builder`, created with `uuid` in this element's model and appended to
    /// vertices, in one transaction: nothing of it stays when that fails.
    Vector3 createIntoVertices(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid);

    // normals: contained Vector3 elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Vector3>* getNormals() const { return getChildren<Bindings::Normals>(); }
    orv::ElementSequence<Vector3>* getNormalsMutable() { return getChildren<Bindings::Normals>(); }
    bool hasNormals() const { return hasEntries<Bindings::Normals>(); }
    /// A new Vector3 from `builder`, created with `uuid` in this element's model and appended to
    /// normals, in one transaction: nothing of it stays when that fails.
    Vector3 createIntoNormals(Vector3::BuilderWrapper builder, const boost::uuids::uuid& uuid);

    // faces: contained Face elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Face>* getFaces() const { return getChildren<Bindings::Faces>(); }
    orv::ElementSequence<Face>* getFacesMutable() { return getChildren<Bindings::Faces>(); }
    bool hasFaces() const { return hasEntries<Bindings::Faces>(); }
    /// A new Face from `builder`, created with `uuid` in this element's model and appended to
    /// faces, in one transaction: nothing of it stays when that fails.
    Face createIntoFaces(Face::BuilderWrapper builder, const boost::uuids::uuid& uuid);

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
    bool m_hasFaceNormals = initialValue<Bindings::HasFaceNormals>();
    std::unique_ptr<orv::ElementSequence<Vector3>> m_vertices = newCollection<Bindings::Vertices>();
    std::unique_ptr<orv::ElementSequence<Vector3>> m_normals = newCollection<Bindings::Normals>();
    std::unique_ptr<orv::ElementSequence<Face>> m_faces = newCollection<Bindings::Faces>();
    std::unique_ptr<orv::ElementSequence<Point>> m_salientPts = newCollection<Bindings::SalientPts>();
    std::unique_ptr<orv::ElementSequence<Direction>> m_salientDirs = newCollection<Bindings::SalientDirs>();

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &Impl::m_name>;
        using HasFaceNormals = detail::Bind<"hasFaceNormals", &Impl::m_hasFaceNormals>;
        using Vertices = detail::Bind<"vertices", &Impl::m_vertices>;
        using Normals = detail::Bind<"normals", &Impl::m_normals>;
        using Faces = detail::Bind<"faces", &Impl::m_faces>;
        using SalientPts = detail::Bind<"salientPts", &Impl::m_salientPts>;
        using SalientDirs = detail::Bind<"salientDirs", &Impl::m_salientDirs>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::HasFaceNormals, Bindings::Vertices, Bindings::Normals,
                                     Bindings::Faces, Bindings::SalientPts, Bindings::SalientDirs>;
};

class Surface::Impl::Storage final : public detail::ElementStorage<Surface::Impl> {
public:
    using ElementStorage::ElementStorage;
};

/// The values given to a Surface builder, read when its element is created.
class Surface::Impl::BuilderImpl : public detail::BuilderImplBase<Surface::Impl, Surface::Impl::BuilderImpl> {
public:
    using BuilderImplBase::BuilderImplBase;
    ~BuilderImpl() override;

    // What the doSet and doAdd members store is used only where setOrAdd set the property's bit.
    void doSetName(const std::u16string& value) { store<Bindings::Name>(value); }
    std::u16string getName() const { return attribute<Bindings::Name>(); }
    void doSetHasFaceNormals(bool value) { store<Bindings::HasFaceNormals>(value); }
    bool getHasFaceNormals() const { return attribute<Bindings::HasFaceNormals>(); }
    void doAddVertices(std::unique_ptr<orv::ModelElement::Builder> child) {
        addChild<Bindings::Vertices>(std::move(child));
    }
    void doClearVertices() noexcept { clearList<Bindings::Vertices>(); }
    void doAddNormals(std::unique_ptr<orv::ModelElement::Builder> child) {
        addChild<Bindings::Normals>(std::move(child));
    }
    void doClearNormals() noexcept { clearList<Bindings::Normals>(); }
    void doAddFaces(std::unique_ptr<orv::ModelElement::Builder> child) { addChild<Bindings::Faces>(std::move(child)); }
    void doClearFaces() noexcept { clearList<Bindings::Faces>(); }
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
    bool m_hasFaceNormals = detail::attributeDefault<Bindings::HasFaceNormals>();
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_vertices;
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_normals;
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_faces;
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_salientPts;
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_salientDirs;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &BuilderImpl::m_name>;
        using HasFaceNormals = detail::Bind<"hasFaceNormals", &BuilderImpl::m_hasFaceNormals>;
        using Vertices = detail::Bind<"vertices", &BuilderImpl::m_vertices>;
        using Normals = detail::Bind<"normals", &BuilderImpl::m_normals>;
        using Faces = detail::Bind<"faces", &BuilderImpl::m_faces>;
        using SalientPts = detail::Bind<"salientPts", &BuilderImpl::m_salientPts>;
        using SalientDirs = detail::Bind<"salientDirs", &BuilderImpl::m_salientDirs>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::HasFaceNormals, Bindings::Vertices, Bindings::Normals,
                                     Bindings::Faces, Bindings::SalientPts, Bindings::SalientDirs>;
};

class Surface::Builder : public Surface::Impl::BuilderBase<Surface::Builder> {
public:
    /// A builder of a Surface in `model`.
    explicit Builder(const orv::Model& model) : Impl::BuilderBase<Builder>(model) {}
    /// A builder bound to no model yet: setModel, or the creation run it joins, binds it.
    Builder() = default;
    ~Builder() override;
    const orv::meta::Class& getMetaClass() const override { return Surface::metaClass(); }
};

/// The query handles of Surface's properties, attached to this constraint set.
class Surface::Constrainables final : public orv::ModelElement::Constrainables {
public:
    static constexpr std::string_view kSchemaClass = Impl::kSchemaClass;

    Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                   orv::query::SearchClassMatchMode mode);
    /// The same with the class Surface.
    explicit Constrainables(
        const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode);

    detail::InstanceQueryHandle<std::u16string> name = detail::queryMember<Members::Name>(*this);
    detail::InstanceQueryHandle<bool> hasFaceNormals = detail::queryMember<Members::HasFaceNormals>(*this);
    detail::InstanceQueryHandle<Vector3> vertices = detail::queryMember<Members::Vertices>(*this);
    detail::InstanceQueryHandle<Vector3> normals = detail::queryMember<Members::Normals>(*this);
    detail::InstanceQueryHandle<Face> faces = detail::queryMember<Members::Faces>(*this);
    detail::InstanceQueryHandle<Point> salientPts = detail::queryMember<Members::SalientPts>(*this);
    detail::InstanceQueryHandle<Direction> salientDirs = detail::queryMember<Members::SalientDirs>(*this);

    /// The schema property each member stands for.
    struct Members {
        using Name = detail::QueryMember<"name", &Constrainables::name>;
        using HasFaceNormals = detail::QueryMember<"hasFaceNormals", &Constrainables::hasFaceNormals>;
        using Vertices = detail::QueryMember<"vertices", &Constrainables::vertices>;
        using Normals = detail::QueryMember<"normals", &Constrainables::normals>;
        using Faces = detail::QueryMember<"faces", &Constrainables::faces>;
        using SalientPts = detail::QueryMember<"salientPts", &Constrainables::salientPts>;
        using SalientDirs = detail::QueryMember<"salientDirs", &Constrainables::salientDirs>;
    };
    using Fields = detail::FieldList<Members::Name, Members::HasFaceNormals, Members::Vertices, Members::Normals,
                                     Members::Faces, Members::SalientPts, Members::SalientDirs>;
};

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Surface)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Surface::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Surface::Impl>;
extern template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Surface::Impl,
                                                                  kel_gui_scenegraph::Surface::Impl::BuilderImpl>;
extern template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Surface::Builder,
                                                                 kel_gui_scenegraph::Surface::Impl>;
