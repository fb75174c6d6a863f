// Traced.hpp - a traced value: an expression over named variables, evaluated with bindings.
//
// The host hands geometry, frames and colours over as traced values so that they follow the
// model's parameters. A Traced is a constant or an expression tree built from constants,
// variables and the four arithmetic operations; it is immutable and cheap to copy (the tree is
// shared). Operations on two constants fold to a constant at once.
#pragma once

#include <vd_math/comp_trace/BindingSet.hpp>
#include <vd_math/comp_trace/Numeric.hpp>

#include <memory>
#include <stdexcept>

namespace vd_math::comp_trace {

// Raised by the evaluation of an expression that names a variable the bindings do not hold.
class UnboundVariable : public std::runtime_error {
public:
    explicit UnboundVariable(Variable variable);

    [[nodiscard]] const Variable& variable() const noexcept { return mVariable; }

private:
    Variable mVariable;
};

class Traced {
public:
    // The constant 0.
    Traced() noexcept = default;
    // Implicit on purpose: a plain number is a valid traced value.
    Traced(double constant) noexcept
        : mConstant(constant)
    {
    }
    Traced(Numeric constant) noexcept
        : mConstant(constant.value())
    {
    }
    // The value of `variable` in whatever bindings the expression is evaluated with.
    explicit Traced(Variable variable);

    [[nodiscard]] bool isConstant() const noexcept { return mNode == nullptr; }

    // The expression's value with every variable replaced by its binding, computed in double
    // precision with IEEE semantics (a division by zero gives an infinity or NaN). Raises
    // UnboundVariable for a variable that `bindings` does not hold, also one in a branch whose
    // value would not matter. Recursive: the depth of the expression is the depth of the stack.
    [[nodiscard]] Numeric evaluate(const BindingSet& bindings) const;

    friend Traced operator+(const Traced& lhs, const Traced& rhs);
    friend Traced operator-(const Traced& lhs, const Traced& rhs);
    friend Traced operator*(const Traced& lhs, const Traced& rhs);
    friend Traced operator/(const Traced& lhs, const Traced& rhs);
    friend Traced operator-(const Traced& operand);

private:
    enum class Operation : unsigned char;
    struct Node;
    explicit Traced(std::shared_ptr<const Node> node) noexcept
        : mNode(std::move(node))
    {
    }
    // The operation applied to the operands: folded when both are constants, else a new node.
    [[nodiscard]] static Traced combine(Operation operation, const Traced& lhs, const Traced& rhs);

    // Null for a constant, whose value is mConstant.
    std::shared_ptr<const Node> mNode;
    double mConstant = 0.0;
};

// The same as traced.evaluate(bindings); lets templates evaluate a Traced and pass a Numeric on.
[[nodiscard]] inline Numeric evaluate(const Traced& traced, const BindingSet& bindings)
{
    return traced.evaluate(bindings);
}
[[nodiscard]] constexpr Numeric evaluate(const Numeric& value, const BindingSet& /*bindings*/) noexcept
{
    return value;
}

} // namespace vd_math::comp_trace
