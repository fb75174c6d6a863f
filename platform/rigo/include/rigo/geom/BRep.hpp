// BRep.hpp - a boundary representation: surfaces, points and curves by index.
#pragma once

#include <rigo/geom/BRepCurve.hpp>
#include <rigo/geom/BRepPoint.hpp>
#include <rigo/geom/BRepSurface.hpp>

#include <cstddef>
#include <vector>

namespace rigo::geom {

// Self-contained: it keeps nothing of the geometry it was made from. Immutable.
class BRep {
public:
    BRep(std::vector<BRepSurface> surfaces, std::vector<BRepPoint> points, std::vector<BRepCurve> curves)
        : mSurfaces(std::move(surfaces))
        , mPoints(std::move(points))
        , mCurves(std::move(curves))
    {
    }

    [[nodiscard]] std::size_t numSurfaces() const noexcept { return mSurfaces.size(); }
    [[nodiscard]] std::size_t numPoints() const noexcept { return mPoints.size(); }
    [[nodiscard]] std::size_t numCurves() const noexcept { return mCurves.size(); }

    // Bounds-tested: an index outside its list raises std::out_of_range.
    [[nodiscard]] const BRepSurface& surface(std::size_t i) const { return mSurfaces.at(i); }
    [[nodiscard]] const BRepPoint& point(std::size_t i) const { return mPoints.at(i); }
    [[nodiscard]] const BRepCurve& curve(std::size_t i) const { return mCurves.at(i); }

private:
    std::vector<BRepSurface> mSurfaces;
    std::vector<BRepPoint> mPoints;
    std::vector<BRepCurve> mCurves;
};

} // namespace rigo::geom
