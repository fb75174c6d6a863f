// Curve.hpp - a polyline of a renderable: its vertices, whether it is closed, and its salient
// points and directions.
#pragma once

#include <kel_gui_scenegraph/Direction.hpp>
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

class Curve : public detail::HandleBase<Curve> {
public:
    class Impl;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Curve create(const orv::Model& model, const boost::uuids::uuid& uuid);
};

class Curve::Impl final : public detail::ElementImplBase<Curve::Impl> {
public:
    class Storage;
    static constexpr std::string_view kSchemaClass = "Curve";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Curve This() const;

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    const std::u16string& getName() const noexcept { return m_name; }
    void setName(const std::u16string& value) { setAttribute<Bindings::Name>(value); }
    bool getIsClosed() const noexcept { return m_isClosed; }
    void setIsClosed(bool value) { setAttribute<Bindings::IsClosed>(value); }

    // vertices: contained Vector3 elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Vector3>* getVertices() const { return getChildren<Bindings::Vertices>(); }
    orv::ElementSequence<Vector3>* getVerticesMutable() { return getChildren<Bindings::Vertices>(); }
    bool hasVertices() const { return hasEntries<Bindings::Vertices>(); }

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
    using Fields = detail::FieldList<Bindings::Name, Bindings::IsClosed, Bindings::Vertices, Bindings::SalientPts, Bindings::SalientDirs>;
};

class Curve::Impl::Storage final : public detail::ElementStorage<Curve::Impl> {
public:
    using ElementStorage::ElementStorage;
};

static_assert(detail::bindingsAgreeWithSchema<Curve::Impl>(), "the fields of Curve::Impl disagree with the schema");

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Curve)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Curve::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Curve::Impl>;
