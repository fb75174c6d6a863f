// BRepPoint.hpp - a vertex of a boundary representation.
#pragma once

#include <rigo/geom/Feature.hpp>

#include <utility>

namespace rigo::geom {

// Adds traced coordinates to a Feature's description; unlike a surface or curve it takes no
// bindings, so whoever reads the coordinates evaluates them.
class BRepPoint : public Feature {
public:
    // Nothing here ties coords to the description's salient point.
    BRepPoint(FeatureDescription description, spat3d::Vector3_T<vd_math::comp_trace::Traced> coords)
        : Feature(std::move(description))
        , mCoords(std::move(coords))
    {
    }

    [[nodiscard]] const spat3d::Vector3_T<vd_math::comp_trace::Traced>& coords() const noexcept { return mCoords; }

private:
    spat3d::Vector3_T<vd_math::comp_trace::Traced> mCoords;
};

} // namespace rigo::geom
