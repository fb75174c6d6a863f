// Renderable.hpp - one rigid component as the viewer shows it: its points, curves, surfaces,
// frames and colour (the root element of a model buffer).
#pragma once

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Curve.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Point.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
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

class Renderable : public detail::HandleBase<Renderable> {
public:
    class Impl;
    class Builder;
    class Constrainables;
    /// How a createInto member receives the builder of a new Renderable (not owned).
    using BuilderWrapper = detail::BuilderWrapper<Renderable>;
    using HandleBase::HandleBase;

    /// The class's metaclass, kept by the meta-package (registered on first use).
    static const orv::meta::Class& metaClass();
    /// The address of a static byte of this class's own; it identifies the class.
    static const void* Uuid();
    /// A new element in `model`, created and announced in a transaction of its own.
    static Renderable create(const orv::Model& model, const boost::uuids::uuid& uuid);

    // Class-level query handles, one per property in member order; each is built on its first
    // call (once, whichever threads call) and released at exit, so a host's static destructor or a
    // thread still running when main returns may find it released (an empty property).
    static const detail::ClassQueryHandle<Renderable, std::u16string>& name();
    static const detail::ClassQueryHandle<Renderable, Color>& color();
    static const detail::ClassQueryHandle<Renderable, Point>& points();
    static const detail::ClassQueryHandle<Renderable, Curve>& curves();
    static const detail::ClassQueryHandle<Renderable, Surface>& surfaces();
    static const detail::ClassQueryHandle<Renderable, Frame>& frames();
};

class Renderable::Impl final : public detail::ElementImplBase<Renderable::Impl> {
public:
    class Storage;
    class BuilderImpl;
    template <class Self>
    using BuilderBase = detail::ElementBuilder<Self, Impl>;
    static constexpr std::string_view kSchemaClass = "Renderable";

    Impl(const orv::Model& model, const boost::uuids::uuid& uuid);
    /// The construction from a builder's values part: each attribute as given to the builder (its
    /// default where none was given); no child yet.
    Impl(BuilderImpl& builder, const boost::uuids::uuid& uuid);
    ~Impl() override;
    /// A new handle of this element.
    Renderable This() const;

    /// Creates the children given to `builder` as child builders and puts them into this element:
    /// called by the builder's creation run, right after this element was announced.
    void cascadeCreation(BuilderImpl& builder);

    // Attributes: the setters refuse a proxy and change nothing for an equal value.
    const std::u16string& getName() const noexcept { return m_name; }
    void setName(const std::u16string& value);

    // color: a contained Color, or none.
    void setColor(const Color& child) { setChild<Bindings::Color>(child); }
    Color getColor() const { return getChild<Bindings::Color>(); }
    bool hasColor() const noexcept { return hasChild<Bindings::Color>(); }
    void basicSetColor(const Color& child) { basicSetChild<Bindings::Color>(child); }
    /// A new Color from `builder`, created with `uuid` in this element's model and set as color,
    /// in one transaction: nothing of it stays when that fails.
    Color createIntoColor(Color::BuilderWrapper builder, const boost::uuids::uuid& uuid);

    // points: contained Point elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Point>* getPoints() const { return getChildren<Bindings::Points>(); }
    orv::ElementSequence<Point>* getPointsMutable() { return getChildren<Bindings::Points>(); }
    bool hasPoints() const { return hasEntries<Bindings::Points>(); }
    /// A new Point from `builder`, created with `uuid` in this element's model and appended to
    /// points, in one transaction: nothing of it stays when that fails.
    Point createIntoPoints(Point::BuilderWrapper builder, const boost::uuids::uuid& uuid);

    // curves: contained Curve elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Curve>* getCurves() const { return getChildren<Bindings::Curves>(); }
    orv::ElementSequence<Curve>* getCurvesMutable() { return getChildren<Bindings::Curves>(); }
    bool hasCurves() const { return hasEntries<Bindings::Curves>(); }
    /// A new Curve from `builder`, created with `uuid` in this element's model and appended to
    /// curves, in one transaction: nothing of it stays when that fails.
    Curve createIntoCurves(Curve::BuilderWrapper builder, const boost::uuids::uuid& uuid);

    // surfaces: contained Surface elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Surface>* getSurfaces() const { return getChildren<Bindings::Surfaces>(); }
    orv::ElementSequence<Surface>* getSurfacesMutable() { return getChildren<Bindings::Surfaces>(); }
    bool hasSurfaces() const { return hasEntries<Bindings::Surfaces>(); }
    /// A new Surface from `builder`, created with `uuid` in this element's model and appended to
    /// surfaces, in one transaction: nothing of it stays when that fails.
    Surface createIntoSurfaces(Surface::BuilderWrapper builder, const boost::uuids::uuid& uuid);

    // frames: contained Frame elements in order; a proxy refuses to hand them out.
    const orv::ElementSequence<Frame>* getFrames() const { return getChildren<Bindings::Frames>(); }
    orv::ElementSequence<Frame>* getFramesMutable() { return getChildren<Bindings::Frames>(); }
    bool hasFrames() const { return hasEntries<Bindings::Frames>(); }
    /// A new Frame from `builder`, created with `uuid` in this element's model and appended to
    /// frames, in one transaction: nothing of it stays when that fails.
    Frame createIntoFrames(Frame::BuilderWrapper builder, const boost::uuids::uuid& uuid);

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
    using Fields = detail::FieldList<Bindings::Name, Bindings::Color, Bindings::Points, Bindings::Curves,
                                     Bindings::Surfaces, Bindings::Frames>;
};

class Renderable::Impl::Storage final : public detail::ElementStorage<Renderable::Impl> {
public:
    using ElementStorage::ElementStorage;
};

/// The values given to a Renderable builder, read when its element is created.
class Renderable::Impl::BuilderImpl : public detail::BuilderImplBase<Renderable::Impl, Renderable::Impl::BuilderImpl> {
public:
    using BuilderImplBase::BuilderImplBase;
    ~BuilderImpl() override;

    // What the doSet and doAdd members store is used only where setOrAdd set the property's bit.
    void doSetName(const std::u16string& value) { store<Bindings::Name>(value); }
    std::u16string getName() const { return attribute<Bindings::Name>(); }
    void doSetColor(std::unique_ptr<orv::ModelElement::Builder> child) {
        storeChild<Bindings::Color>(std::move(child));
    }
    Color getColor() const { return childElement<Bindings::Color, Color>(); }
    void doAddPoints(std::unique_ptr<orv::ModelElement::Builder> child) {
        addChild<Bindings::Points>(std::move(child));
    }
    void doClearPoints() noexcept { clearList<Bindings::Points>(); }
    void doAddCurves(std::unique_ptr<orv::ModelElement::Builder> child) {
        addChild<Bindings::Curves>(std::move(child));
    }
    void doClearCurves() noexcept { clearList<Bindings::Curves>(); }
    void doAddSurfaces(std::unique_ptr<orv::ModelElement::Builder> child) {
        addChild<Bindings::Surfaces>(std::move(child));
    }
    void doClearSurfaces() noexcept { clearList<Bindings::Surfaces>(); }
    void doAddFrames(std::unique_ptr<orv::ModelElement::Builder> child) {
        addChild<Bindings::Frames>(std::move(child));
    }
    void doClearFrames() noexcept { clearList<Bindings::Frames>(); }

private:
    std::u16string m_name = detail::attributeDefault<Bindings::Name>();
    std::unique_ptr<orv::ModelElement::Builder> m_color;
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_points;
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_curves;
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_surfaces;
    std::vector<std::unique_ptr<orv::ModelElement::Builder>> m_frames;

public:
    /// The schema property each field holds.
    struct Bindings {
        using Name = detail::Bind<"name", &BuilderImpl::m_name>;
        using Color = detail::Bind<"color", &BuilderImpl::m_color>;
        using Points = detail::Bind<"points", &BuilderImpl::m_points>;
        using Curves = detail::Bind<"curves", &BuilderImpl::m_curves>;
        using Surfaces = detail::Bind<"surfaces", &BuilderImpl::m_surfaces>;
        using Frames = detail::Bind<"frames", &BuilderImpl::m_frames>;
    };
    using Fields = detail::FieldList<Bindings::Name, Bindings::Color, Bindings::Points, Bindings::Curves,
                                     Bindings::Surfaces, Bindings::Frames>;
};

class Renderable::Builder : public Renderable::Impl::BuilderBase<Renderable::Builder> {
public:
    /// A builder of a Renderable in `model`.
    explicit Builder(const orv::Model& model) : Impl::BuilderBase<Builder>(model) {}
    /// A builder bound to no model yet: setModel, or the creation run it joins, binds it.
    Builder() = default;
    ~Builder() override;
    const orv::meta::Class& getMetaClass() const override { return Renderable::metaClass(); }
};

/// The query handles of Renderable's properties, attached to this constraint set.
class Renderable::Constrainables final : public orv::ModelElement::Constrainables {
public:
    static constexpr std::string_view kSchemaClass = Impl::kSchemaClass;

    Constrainables(orv::query::AbstractQuery& query, const orv::meta::Class& metaClass,
                   orv::query::SearchClassMatchMode mode);
    /// The same with the class Renderable.
    explicit Constrainables(
        const std::pair<orv::query::AbstractQuery&, const orv::query::SearchClassMatchMode>& queryAndMode);

    detail::InstanceQueryHandle<std::u16string> name = detail::queryMember<Members::Name>(*this);
    detail::InstanceQueryHandle<Color> color = detail::queryMember<Members::Color>(*this);
    detail::InstanceQueryHandle<Point> points = detail::queryMember<Members::Points>(*this);
    detail::InstanceQueryHandle<Curve> curves = detail::queryMember<Members::Curves>(*this);
    detail::InstanceQueryHandle<Surface> surfaces = detail::queryMember<Members::Surfaces>(*this);
    detail::InstanceQueryHandle<Frame> frames = detail::queryMember<Members::Frames>(*this);

    /// The schema property each member stands for.
    struct Members {
        using Name = detail::QueryMember<"name", &Constrainables::name>;
        using Color = detail::QueryMember<"color", &Constrainables::color>;
        using Points = detail::QueryMember<"points", &Constrainables::points>;
        using Curves = detail::QueryMember<"curves", &Constrainables::curves>;
        using Surfaces = detail::QueryMember<"surfaces", &Constrainables::surfaces>;
        using Frames = detail::QueryMember<"frames", &Constrainables::frames>;
    };
    using Fields = detail::FieldList<Members::Name, Members::Color, Members::Points, Members::Curves, Members::Surfaces,
                                     Members::Frames>;
};

} // namespace kel_gui_scenegraph

KEL_SCENEGRAPH_TEMPLATE_INSTANCES(extern, kel_gui_scenegraph::Renderable)
extern template class kel_gui_scenegraph::detail::ElementImplBase<kel_gui_scenegraph::Renderable::Impl>;
extern template class kel_gui_scenegraph::detail::ElementStorage<kel_gui_scenegraph::Renderable::Impl>;
extern template class kel_gui_scenegraph::detail::BuilderImplBase<kel_gui_scenegraph::Renderable::Impl,
                                                                  kel_gui_scenegraph::Renderable::Impl::BuilderImpl>;
extern template class kel_gui_scenegraph::detail::ElementBuilder<kel_gui_scenegraph::Renderable::Builder,
                                                                 kel_gui_scenegraph::Renderable::Impl>;
