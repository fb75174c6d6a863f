// Stringify.hpp - locale-independent text of numbers.
#pragma once

#include <vd_math/comp_trace/Numeric.hpp>

#include <string>

namespace rigo {

// The text of `value` with `precision` significant digits, as C's printf "%.<precision>g" writes
// it in the "C" locale: fixed or scientific notation, whichever is shorter for the exponent,
// trailing zeros removed ("0.5", "1", "1.23457e+06", "1e-05", "-0"). Infinities are "inf" and
// "-inf", NaN is "nan". A precision below 1 counts as 1, one above 64 as 64.
[[nodiscard]] std::string stdStringify(double value, int precision);
[[nodiscard]] std::string stdStringify(const vd_math::comp_trace::Numeric& value, int precision);

} // namespace rigo
