// Quaternion.hpp - a rotation quaternion (w, x, y, z) over any number type.
#pragma once

namespace spat3d {

// Default-constructed it is the identity rotation (1, 0, 0, 0).
template <class T>
struct Quaternion_T {
    T w{1.0};
    T x{};
    T y{};
    T z{};

    friend constexpr bool operator==(const Quaternion_T&, const Quaternion_T&) = default;
};

} // namespace spat3d
