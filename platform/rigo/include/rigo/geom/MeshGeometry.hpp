// MeshGeometry.hpp - a geometry given as arrays: fixed triangulations, polylines and points.
#pragma once

#include <rigo/geom/Geometry.hpp>

#include <vector>

namespace rigo::geom {

struct MeshSurface {
    FeatureDescription description;
    PolygonSet triangulation;
};

struct MeshCurve {
    FeatureDescription description;
    std::vector<Point3> vertices;
    bool closed = false;
};

// Its surfaces triangulate to the given polygon sets and its curves give the given vertices,
// whatever the bindings and the tessellation parameter.
class MeshGeometry final : public Geometry {
public:
    explicit MeshGeometry(std::vector<MeshSurface> surfaces, std::vector<BRepPoint> points = {},
                          std::vector<MeshCurve> curves = {});

    [[nodiscard]] BRep brep() const override;

private:
    std::vector<BRepSurface> mSurfaces;
    std::vector<BRepPoint> mPoints;
    std::vector<BRepCurve> mCurves;
};

} // namespace rigo::geom
