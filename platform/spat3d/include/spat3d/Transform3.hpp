// Transform3.hpp - a rigid transform: a rotation followed by a translation.
#pragma once

#include <spat3d/Quaternion.hpp>
#include <spat3d/Vector3.hpp>

#include <utility>

namespace spat3d {

// Default-constructed it is the identity transform.
template <class T>
struct Transform3_T {
    Quaternion_T<T> rotation;
    Vector3_T<T> translation;

    constexpr Transform3_T() = default;
    constexpr Transform3_T(Quaternion_T<T> rotationValue, Vector3_T<T> translationValue)
        : rotation(std::move(rotationValue))
        , translation(std::move(translationValue))
    {
    }
    // The rotation and the translation of `traced` evaluated with `bindings`.
    template <class Source>
    Transform3_T(const Transform3_T<Source>& traced, const vd_math::comp_trace::BindingSet& bindings)
        : rotation(traced.rotation, bindings)
        , translation(traced.translation, bindings)
    {
    }

    friend constexpr bool operator==(const Transform3_T&, const Transform3_T&) = default;
};

} // namespace spat3d
