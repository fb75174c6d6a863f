// Transform3.hpp - a rigid transform: a rotation followed by a translation.
#pragma once

#include <spat3d/Quaternion.hpp>
#include <spat3d/Vector3.hpp>

namespace spat3d {

// Default-constructed it is the identity transform.
template <class T>
struct Transform3_T {
    Quaternion_T<T> rotation;
    Vector3_T<T> translation;

    friend constexpr bool operator==(const Transform3_T&, const Transform3_T&) = default;
};

} // namespace spat3d
