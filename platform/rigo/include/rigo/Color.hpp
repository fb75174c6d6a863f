// Color.hpp - an RGBA colour over any number type.
#pragma once

namespace rigo {

// Components are red, green, blue and alpha, conventionally in [0, 1]; nothing clamps them.
template <class T>
class Color {
public:
    constexpr Color() = default;
    constexpr Color(T red, T green, T blue, T alpha = T(1.0))
        : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}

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
