// Surface.hpp - a triangulated surface of a renderable: vertices, vertex (or face) normals, faces,
// salient points and directions.
#pragma once

#include <kel_gui_scenegraph/Direction.hpp>
#include <kel_gui_scenegraph/Face.hpp>
#include <kel_gui_scenegraph/Point.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>
#include <kel_gui_scenegraph/detail/ElementImplBase.hpp>
#include <kel_gui_scenegraph/detail/HandleBase.hpp>
#include <kel_gui_scenegraph/detail/Instances.hpp>

#include <orv/Model.hpp>
#include <orv/ElementSequence.hpp>

#include <boost/uuid/uuid.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace kel_gui_scenegraph {

class Surface : public detail::HandleBase<Surface> {
public:
    class Impl;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Surface create(const orv::Model& model, const boost::uuids::uuid& uuid);
};

class Surface::Impl final : public detail::ElementImplBase<Surface::Impl> {
public:
    class Storage;
    static constexpr std::string_view kSchemaClass = "Surface";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Surface This() const;

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    const std::u16string& getName() const noexcept { return m_name; }
    void setName(const std::u16string& value) { setAttribute<Bindings::Name>(value); }
    bool getHasFaceNormals() const noexcept { return m_hasFaceNormals; }
    void setHasFaceNormals(bool value) { setAttribute<Bindings::HasFaceNormals>(value); }

    // vertices: contained Vector3 elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Vector3>* getVertices() const { return getChildren<Bindings::Vertices>(); }
    orv::ElementSequence<Vector3>* getVerticesMutable() { return getChildren<Bindings::Vertices>(); }
    bool hasVertices() const { return hasEntries<Bindings::Vertices>(); }

    // normals: contained Vector3 elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Vector3>* getNormals() const { return getChildren<Bindings::Normals>(); }
    orv::ElementSequence<Vector3>* getNormalsMutable() { return getChildren<Bindings::Normals>(); }
    bool hasNormals() const { return hasEntries<Bindings::Normals>(); }

    // faces: contained Face elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Face>* getFaces() const { return getChildren<Bindings::Faces>(); }
    orv::ElementSequence<Face>* getFacesMutable() { return getChildren<Bindings::Faces>(); }
    bool hasFaces() const { return hasEntries<Bindings::Faces>(); }

    // salientPts: contained Point elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Point>* getSalientPts() const { return getChildren<Bindings::SalientPts>(); }
    orv::ElementSequence<Point>* getSalientPtsMutable() { return getChildren<Bindings::SalientPts>(); }
    bool hasSalientPts() const { return hasEntries<Bindings::SalientPts>(); }

    // salientDirs: contained Direction elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Direction>* getSalientDirs() const { return getChildren<Bindings::SalientDirs>(); }
    orv::ElementSequence<Direction>* getSalientDirsMutable() { return getChildren<Bindings::SalientDirs>(); }
    bool hasSalientDirs() const { return hasEntries<Bindings::SalientDirs>(); }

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
    using Fields = detail::FieldList<Bindings::Name, Bindings::HasFaceNormals, Bindings::Vertices, Bindings::Normals, Bindings::Faces, Bindings::SalientPts, Bindings::SalientDirs>;
};

class Surface::Impl::Storage final : public detail::ElementStorage<Surface::Impl> {
public:
    using ElementStorage::ElementStorage;
};

static_assert(detail::bindingsAgreeWithSchema<Surface::Impl>(), "the fields of Surface::Impl disagree with the schema");

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Surface)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Surface::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Surface::Impl>;
