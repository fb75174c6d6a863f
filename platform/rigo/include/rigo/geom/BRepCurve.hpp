// BRepCurve.hpp - an edge of a boundary representation.
#pragma once

#include <rigo/geom/Feature.hpp>
#include <rigo/geom/Polyline.hpp>

#include <vd_math/comp_trace/BindingSet.hpp>

#include <cstdint>
#include <functional>

namespace rigo::geom {

class BRepCurve : public Feature {
public:
    // Computes the curve's polyline for the bindings and the tessellation parameter.
    using PolylineFunction = std::function<Polyline(const vd_math::comp_trace::BindingSet&, std::uint32_t)>;

    // An empty polyline function raises std::invalid_argument.
    BRepCurve(FeatureDescription description, bool closed, PolylineFunction polyline);

    [[nodiscard]] Polyline polyline(const vd_math::comp_trace::BindingSet& bindings,
                                    std::uint32_t tessellationParameter) const;
    [[nodiscard]] bool isClosed() const noexcept { return mClosed; }

private:
    PolylineFunction mPolyline;
    bool mClosed;
};

} // namespace rigo::geom
