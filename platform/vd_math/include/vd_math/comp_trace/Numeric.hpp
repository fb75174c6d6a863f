// Numeric.hpp - a number of the traced-computation layer.
//
// A Numeric carries one double by value. Traced expressions evaluate to Numerics once their
// variables are bound; the host hands colours, transforms and vectors over in this type.
#pragma once

namespace vd_math::comp_trace {

class Numeric {
public:
    constexpr Numeric() noexcept = default;
    // Implicit on purpose: a plain double is a valid numeric value.
    constexpr Numeric(double value) noexcept
        : mValue(value)
    {
    }

    [[nodiscard]] constexpr double value() const noexcept { return mValue; }
    constexpr explicit operator double() const noexcept { return mValue; }

    // Floating-point equality: NaN is never equal, 0.0 equals -0.0.
    friend constexpr bool operator==(const Numeric& lhs, const Numeric& rhs) noexcept = default;

private:
    double mValue = 0.0;
};

} // namespace vd_math::comp_trace
