// Geometry.hpp - the host's geometry of a component, and its triangulable boundary representation.
#pragma once

#include <rigo/geom/BRep.hpp>

#include <memory>

namespace rigo::geom {

// Either form: meshes given as arrays (MeshGeometry) or analytic shapes (BoxGeometry,
// SphereGeometry, CylinderGeometry) whose triangulation follows the bindings and the
// tessellation parameter.
class Geometry {
public:
    virtual ~Geometry();

    // A boundary representation of the geometry that does not refer back to it.
    [[nodiscard]] virtual BRep brep() const = 0;

protected:
    Geometry() = default;
    Geometry(const Geometry&) = default;
    Geometry& operator=(const Geometry&) = default;
};

// The boundary representation of `geometry`, whose surfaces triangulate and whose curves give
// polylines. The pointer need not own the geometry: it is used during the call only, and the
// result keeps nothing of it. An empty pointer raises std::invalid_argument.
[[nodiscard]] std::shared_ptr<const BRep> getTriangulatedBrep(std::shared_ptr<const Geometry> geometry);

} // namespace rigo::geom
