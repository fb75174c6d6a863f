// Color.hpp - an RGBA colour over any number type.
#pragma once

#include <vd_math/comp_trace/BindingSet.hpp>
#include <vd_math/comp_trace/Traced.hpp>

#include <utility>

namespace rigo {

// Components are red, green, blue and alpha, conventionally in [0, 1]; nothing clamps them.
template <class T>
class Color {
public:
    constexpr Color() = default;
    constexpr Color(T red, T green, T blue, T alpha = T(1.0))
        : mRed(std::move(red))
        , mGreen(std::move(green))
        , mBlue(std::move(blue))
        , mAlpha(std::move(alpha))
    {
    }
    // Each component of `traced` evaluated with `bindings` (vd_math::comp_trace::evaluate).
    template <class Source>
    Color(const Color<Source>& traced, const vd_math::comp_trace::BindingSet& bindings)
        : mRed(evaluate(traced.r(), bindings))
        , mGreen(evaluate(traced.g(), bindings))
        , mBlue(evaluate(traced.b(), bindings))
        , mAlpha(evaluate(traced.a(), bindings))
    {
    }

    [[nodiscard]] constexpr const T& r() const noexcept { return mRed; }
    [[nodiscard]] constexpr const T& g() const noexcept { return mGreen; }
    [[nodiscard]] constexpr const T& b() const noexcept { return mBlue; }
    [[nodiscard]] constexpr const T& a() const noexcept { return mAlpha; }

    friend constexpr bool operator==(const Color&, const Color&) = default;

private:
    T mRed{};
    T mGreen{};
    T mBlue{};
    T mAlpha{1.0};
};

} // namespace rigo
