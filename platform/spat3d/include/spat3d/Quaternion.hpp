// Quaternion.hpp - a rotation quaternion (w, x, y, z) over any number type.
#pragma once

#include <spat3d/Vector3.hpp>

#include <cmath>
#include <utility>

namespace spat3d {

// Default-constructed it is the identity rotation (1, 0, 0, 0). Nothing normalises it.
template <class T>
struct Quaternion_T {
    T w{1.0};
    T x{};
    T y{};
    T z{};

    constexpr Quaternion_T() = default;
    constexpr Quaternion_T(T wValue, T xValue, T yValue, T zValue)
        : w(std::move(wValue))
        , x(std::move(xValue))
        , y(std::move(yValue))
        , z(std::move(zValue))
    {
    }
    // Each component of `traced` evaluated with `bindings`; the result is not normalised.
    template <class Source>
    Quaternion_T(const Quaternion_T<Source>& traced, const vd_math::comp_trace::BindingSet& bindings)
        : w(evaluate(traced.w, bindings))
        , x(evaluate(traced.x, bindings))
        , y(evaluate(traced.y, bindings))
        , z(evaluate(traced.z, bindings))
    {
    }

    // The rotation's axis: the vector part (x, y, z) scaled to unit length, or the zero vector
    // when the vector part is zero (no rotation).
    [[nodiscard]] Vector3_T<T> axis() const
    {
        const double length = vectorLength();
        if (length == 0.0) {
            return {T(0.0), T(0.0), T(0.0)};
        }
        return {T(static_cast<double>(x) / length), T(static_cast<double>(y) / length),
                T(static_cast<double>(z) / length)};
    }

    // The rotation's angle about axis() in radians, 2 atan2(|(x, y, z)|, w): in [0, pi] for
    // w >= 0, up to 2 pi otherwise; 0 for the identity. The quaternion need not be unit length.
    [[nodiscard]] T angle() const { return T(2.0 * std::atan2(vectorLength(), static_cast<double>(w))); }

    friend constexpr bool operator==(const Quaternion_T&, const Quaternion_T&) = default;

private:
    [[nodiscard]] double vectorLength() const
    {
        return std::hypot(static_cast<double>(x), static_cast<double>(y), static_cast<double>(z));
    }
};

} // namespace spat3d
