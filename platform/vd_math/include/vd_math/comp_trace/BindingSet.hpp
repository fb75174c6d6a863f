// BindingSet.hpp - parameter values with which traced values are evaluated.
#pragma once

#include <vd_math/comp_trace/Numeric.hpp>

#include <compare>
#include <map>
#include <string>

namespace vd_math::comp_trace {

// A named parameter of the host's model.
struct Variable {
    std::string name;

    friend auto operator<=>(const Variable&, const Variable&) = default;
};

using ScalarValue = Numeric;

// The values bound to the model's parameters, ordered by variable.
using BindingSet = std::map<Variable, ScalarValue>;

} // namespace vd_math::comp_trace
