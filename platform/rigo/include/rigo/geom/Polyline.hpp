// Polyline.hpp - a curve's approximation: its vertices in order, in plain doubles.
#pragma once

#include <rigo/geom/Point3.hpp>

#include <utility>
#include <vector>

namespace rigo::geom {

// A closed curve's polyline does not repeat its first vertex at the end.
class Polyline {
public:
    Polyline() = default;
    explicit Polyline(std::vector<Point3> vertices)
        : mVertices(std::move(vertices))
    {
    }

    [[nodiscard]] const std::vector<Point3>& vertices() const noexcept { return mVertices; }

private:
    std::vector<Point3> mVertices;
};

} // namespace rigo::geom
