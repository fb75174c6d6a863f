// Vector3.hpp - a 3-D vector over any number type.
#pragma once

namespace spat3d {

template <class T>
struct Vector3_T {
    T x{};
    T y{};
    T z{};

    friend constexpr bool operator==(const Vector3_T&, const Vector3_T&) = default;
};

} // namespace spat3d
