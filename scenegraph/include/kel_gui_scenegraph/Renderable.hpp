// Renderable.hpp - one rigid component as the viewer shows it: its points, curves, surfaces,
// frames and colour (the root element of a model buffer).
#pragma once

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Curve.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Point.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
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

class Renderable : public detail::HandleBase<Renderable> {
public:
    class Impl;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Renderable create(const orv::Model& model, const boost::uuids::uuid& uuid);
};

class Renderable::Impl final : public detail::ElementImplBase<Renderable::Impl> {
public:
    class Storage;
    static constexpr std::string_view kSchemaClass = "Renderable";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Renderable This() const;

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    const std::u16string& getName() const noexcept { return m_name; }
    void setName(const std::u16string& value) { setAttribute<Bindings::Name>(value); }

    // color: a contained Color, or none.
    void setColor(const Color& child) { setChild<Bindings::Color>(child); }
    Color getColor() const { return getChild<Bindings::Color>(); }
    bool hasColor() const noexcept { return hasChild<Bindings::Color>(); }
    void basicSetColor(const Color& child) { basicSetChild<Bindings::Color>(child); }

    // points: contained Point elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Point>* getPoints() const { return getChildren<Bindings::Points>(); }
    orv::ElementSequence<Point>* getPointsMutable() { return getChildren<Bindings::Points>(); }
    bool hasPoints() const { return hasEntries<Bindings::Points>(); }

    // curves: contained Curve elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Curve>* getCurves() const { return getChildren<Bindings::Curves>(); }
    orv::ElementSequence<Curve>* getCurvesMutable() { return getChildren<Bindings::Curves>(); }
    bool hasCurves() const { return hasEntries<Bindings::Curves>(); }

    // surfaces: contained Surface elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Surface>* getSurfaces() const { return getChildren<Bindings::Surfaces>(); }
    orv::ElementSequence<Surface>* getSurfacesMutable() { return getChildren<Bindings::Surfaces>(); }
    bool hasSurfaces() const { return hasEntries<Bindings::Surfaces>(); }

    // frames: contained Frame elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Frame>* getFrames() const { return getChildren<Bindings::Frames>(); }
    orv::ElementSequence<Frame>* getFramesMutable() { return getChildren<Bindings::Frames>(); }
    bool hasFrames() const { return hasEntries<Bindings::Frames>(); }

private:
    std::u16string m_name = initialValue<Bindings::Name>();
    mutable Color m_color;
    std::unique_ptr<orv::ElementSequence<Point>> m_points = newCollection<Bindings::Points>();
    std::unique_ptr<orv::ElementSequence<Curve>> m_curves = newCollection<Bindings::Curves>();
    std::unique_ptr<orv::ElementSequence<Surface>> m_surfaces = newCollection<Bindings::Surfaces>();
    std::unique_ptr<orv::ElementSequence<Frame>> m_frames = newCollection<Bindings::Frames>();

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &Impl::m_name>;
        using Color = detail::Bind<"color", &Impl::m_color>;
        using Points = detail::Bind<"points", &Impl::m_points>;
        using Curves = detail::Bind<"curves", &Impl::m_curves>;
        using Surfaces = detail::Bind<"surfaces", &Impl::m_surfaces>;
        using Frames = detail::Bind<"frames", &Impl::m_frames>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::Color, Bindings::Points, Bindings::Curves, Bindings::Surfaces, Bindings::Frames>;
};

class Renderable::Impl::Storage final : public detail::ElementStorage<Renderable::Impl> {
public:
    using ElementStorage::ElementStorage;
};

static_assert(detail::bindingsAgreeWithSchema<Renderable::Impl>(), "the fields of Renderable::Impl disagree with the schema");

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Renderable)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Renderable::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Renderable::Impl>;
