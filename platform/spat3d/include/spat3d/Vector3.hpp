// Vector3.hpp - a 3-D vector over any number type.
#pragma once

#include <vd_math/comp_trace/BindingSet.hpp>
#include <vd_math/comp_trace/Traced.hpp>

#include <utility>

namespace spat3d {

template <class T>
struct Vector3_T {
    // The unit vectors (1, 0, 0) and (0, 0, 1).
    static const Vector3_T I;
    static const Vector3_T K;

    T x{};
    T y{};
    T z{};

    constexpr Vector3_T() = default;
    constexpr Vector3_T(T xValue, T yValue, T zValue)
        : x(std::move(xValue))
        , y(std::move(yValue))
        , z(std::move(zValue))
    {
    }
    // Each component of `traced` evaluated with `bindings` (vd_math::comp_trace::evaluate).
    template <class Source>
    Vector3_T(const Vector3_T<Source>& traced, const vd_math::comp_trace::BindingSet& bindings)
        : x(evaluate(traced.x, bindings))
        , y(evaluate(traced.y, bindings))
        , z(evaluate(traced.z, bindings))
    {
    }

    // True when every component equals zero exactly (-0 counts as zero).
    [[nodiscard]] constexpr bool isZero() const { return x == T(0.0) && y == T(0.0) && z == T(0.0); }

    friend constexpr bool operator==(const Vector3_T&, const Vector3_T&) = default;
};

template <class T>
const Vector3_T<T> Vector3_T<T>::I{T(1.0), T(0.0), T(0.0)};
template <class T>
const Vector3_T<T> Vector3_T<T>::K{T(0.0), T(0.0), T(1.0)};

} // namespace spat3d
