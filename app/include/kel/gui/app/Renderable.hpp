// Renderable.hpp - what the scene generator makes of one of the host's geometries.
#pragma once

#include <dax/NqId.hpp>
#include <rigo/FrameSpec.hpp>
#include <rigo/Solid.hpp>
#include <rigo/VisualProperties.hpp>
#include <rigo/geom/BRep.hpp>
#include <spat3d/Transform3.hpp>
#include <vd_math/comp_trace/BindingSet.hpp>
#include <vd_math/comp_trace/Numeric.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace kel::gui::app {

// The abstract renderable that the host and the scene tree hold through std::shared_ptr: the
// triangulated geometry, the frames attached to it (kept by a rigo::Solid, which makes their
// ids), the centre-of-mass transform and the render settings given with the geometry. The
// virtual operations are declared in the order of their slots.
//
// Threads: the host calls a renderable on its own thread, and its model buffer may also be written
// on the messaging library's thread (a scene tree answering the viewer), which the host cannot
// foresee. Every change of the frames, and of a HoopsRenderable's visual properties and kept text,
// is made under the renderable's state mutex, and a model buffer reads them under it at once, so
// it sees the renderable as it was before or after each host call, never in between. No wait for
// the viewer is made under that mutex. Concurrent calls from several host threads on one
// renderable remain the caller's to avoid: getFrames and getFrameIds hand out the solid's lists
// themselves.
class Renderable {
public:
    // The settings that travel with a geometry into its renderable, copied field by field.
    struct RenderSettingsTag {
        std::uint8_t reserved0 = 0; // carried for the host; read by nothing here
        std::uint8_t reserved1 = 0; // carried for the host; read by nothing here
        // True: an exception raised while a surface is triangulated propagates out of the model
        // buffer writer; false: the surface is written empty and the writing goes on. Running out
        // of memory (std::bad_alloc) propagates either way.
        bool rethrowTriangulationErrors = false;
        std::uint8_t reserved3 = 0; // carried for the host; read by nothing here
        // Passed unchanged to every surface triangulation and curve polyline.
        std::uint32_t tessellationParameter = 0;
        // The parameter values with which every traced value is evaluated.
        vd_math::comp_trace::BindingSet bindings;
    };
    static_assert(sizeof(bool) == 1, "the settings' flags are one byte each");

    using Transform = spat3d::Transform3_T<vd_math::comp_trace::Numeric>;

    Renderable(const Renderable&) = delete;
    Renderable& operator=(const Renderable&) = delete;
    virtual ~Renderable();

    // Does nothing here.
    virtual void applyVisualProperties(const rigo::VisualProperties& properties,
                                       const vd_math::comp_trace::BindingSet& bindings);
    [[nodiscard]] virtual std::shared_ptr<const rigo::geom::BRep> getBRep() const;
    virtual void showPointsAndCurves(bool show) = 0;
    // Adds the frame to the solid under a new id and returns the id; the flag is not read here.
    virtual dax::NqId addFrame(const rigo::FrameSpec& spec, bool publish);
    // Replaces the frame spec held under `id` in the solid; the flag is not read here.
    virtual void updateFrame(const dax::NqId& id, const rigo::FrameSpec& spec, bool publish);
    virtual void removeFrame(const dax::NqId& id);
    // The solid's frames and their ids, two parallel lists.
    [[nodiscard]] virtual const std::vector<rigo::FrameSpec>& getFrames() const;
    [[nodiscard]] virtual const std::vector<dax::NqId>& getFrameIds() const;
    [[nodiscard]] virtual Transform getCenterOfMassTransform() const;
    virtual void setCenterOfMassTransform(Transform transform);

    // Adds the frame under the given id; the solid replaces a frame it already holds under that
    // id (rigo::Solid::addFrame with true, whatever `flag` says). Returns the solid's result.
    dax::NqId addFrame(const dax::NqId& id, const rigo::FrameSpec& spec, bool flag);
    // Adds each frame spec under the id of the same position, in order; the solid raises for
    // an id it already holds (rigo::Solid::addFrame with false), leaving the frames before it
    // added. Publishes nothing. Raises std::invalid_argument, adding nothing, when there are
    // fewer ids than frame specs; ids beyond the frame specs are not read.
    void addFrames(const std::vector<dax::NqId>& ids, const std::vector<rigo::FrameSpec>& specs);

protected:
    // The solid starts without frames, the centre-of-mass transform as the identity.
    Renderable(std::shared_ptr<const rigo::geom::BRep> brep, const RenderSettingsTag& tag);

    // The solid's frames as they are now, copied under the state mutex: a model buffer written on
    // another thread reads these rather than the solid the host may be changing.
    [[nodiscard]] rigo::Solid framesNow() const;

    // Set at construction and never changed, as are the render settings: read without the mutex.
    std::shared_ptr<const rigo::geom::BRep> mBRep;
    // Changed under mStateMutex.
    rigo::Solid mSolid;
    // Read by no model buffer: the host's alone.
    Transform mCenterOfMassTransform;
    RenderSettingsTag mRenderSettings;
    // Held only for a copy or a change of the renderable's state, never across a call that waits.
    mutable std::mutex mStateMutex;
};

} // namespace kel::gui::app
