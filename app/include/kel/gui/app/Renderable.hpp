// Renderable.hpp - what the scene generator makes of one of the host's geometries.
#pragma once

#include <vd_math/comp_trace/BindingSet.hpp>

#include <cstdint>

namespace kel::gui::app {

// The abstract renderable that the host and the scene tree hold through std::shared_ptr.
class Renderable {
public:
    // The settings that travel with a geometry into its renderable, copied field by field.
    struct RenderSettingsTag {
        std::uint8_t reserved0 = 0; // carried for the host; read by nothing here
        std::uint8_t reserved1 = 0; // carried for the host; read by nothing here
        // True: an exception raised while a surface is triangulated propagates out of the model
        // buffer writer; false: the surface is written empty and the writing goes on.
        bool rethrowTriangulationErrors = false;
        std::uint8_t reserved3 = 0; // carried for the host; read by nothing here
        // Passed unchanged to every surface triangulation and curve polyline.
        std::uint32_t tessellationParameter = 0;
        // The parameter values with which every traced value is evaluated.
        vd_math::comp_trace::BindingSet bindings;
    };
    static_assert(sizeof(bool) == 1, "the settings' flags are one byte each");

    Renderable(const Renderable&) = delete;
    Renderable& operator=(const Renderable&) = delete;
    virtual ~Renderable();

    virtual void showPointsAndCurves(bool show) = 0;

protected:
    Renderable() = default;
};

} // namespace kel::gui::app
