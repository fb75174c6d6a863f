// Traced.cpp - the expression tree of traced values and its evaluation.
#include <vd_math/comp_trace/Traced.hpp>

#include <utility>

namespace vd_math::comp_trace {

// Builds and evaluates the expression trees behind traced values. The operators all go through
// combine, which computes at once when both operands are constants and otherwise allocates a node
// holding copies of them. Evaluation walks the nodes down to constants and bound variables and
// uses the same arithmetic as the folding, so both give the same results. Nodes are const once
// made, which lets expressions share them.
enum class Traced::Operation : unsigned char { variable, negate, add, subtract, multiply, divide };

// A variable (operation `variable`, with `variable` set) or an operation on its operands; the
// negation reads lhs only.
struct Traced::Node {
    Operation operation;
    Variable variable;
    Traced lhs;
    Traced rhs;

    [[nodiscard]] static double apply(Operation operation, double lhs, double rhs)
    {
        switch (operation) {
        // A true negation, not 0 - lhs: for 0.0 it gives -0.0, where the subtraction would give
        // 0.0.
        case Operation::negate: return -lhs;
        case Operation::add: return lhs + rhs;
        case Operation::subtract: return lhs - rhs;
        case Operation::multiply: return lhs * rhs;
        case Operation::divide: return lhs / rhs;
        case Operation::variable: break;
        }
        // Not reached from this code: evaluate handles variables before calling apply, and the
        // operators pass arithmetic operations only.
        throw std::logic_error("vd_math::comp_trace: a variable is not an arithmetic operation");
    }
};

// The base class is initialised first, so the message reads the name before the variable is moved
// from.
UnboundVariable::UnboundVariable(Variable variable)
    : std::runtime_error("vd_math::comp_trace: the variable \"" + variable.name + "\" is not bound")
    , mVariable(std::move(variable))
{
}

Traced::Traced(Variable variable)
    : mNode(std::make_shared<const Node>(Node{Operation::variable, std::move(variable), {}, {}}))
{
}

// Nothing is cached, so a shared subtree is evaluated once per use: starting from x and doubling
// three times with t = t + t looks x up 8 times.
Numeric Traced::evaluate(const BindingSet& bindings) const
{
    if (!mNode) {
        return mConstant;
    }
    const Node& node = *mNode;
    if (node.operation == Operation::variable) {
        const auto binding = bindings.find(node.variable);
        if (binding == bindings.end()) {
            throw UnboundVariable(node.variable);
        }
        return binding->second;
    }
    // The left operand goes first, so when both sides name unbound variables the exception carries
    // the left one.
    const double lhs = node.lhs.evaluate(bindings).value();
    const double rhs = node.operation == Operation::negate ? 0.0 : node.rhs.evaluate(bindings).value();
    return Node::apply(node.operation, lhs, rhs);
}

Traced Traced::combine(Operation operation, const Traced& lhs, const Traced& rhs)
{
    // 2 and 3 under add become the constant 5 without a node; x and 3 become a node, even when the
    // result would not depend on x.
    if (lhs.isConstant() && rhs.isConstant()) {
        return Node::apply(operation, lhs.mConstant, rhs.mConstant);
    }
    return Traced(std::make_shared<const Node>(Node{operation, {}, lhs, rhs}));
}

Traced operator+(const Traced& lhs, const Traced& rhs)
{
    return Traced::combine(Traced::Operation::add, lhs, rhs);
}

Traced operator-(const Traced& lhs, const Traced& rhs)
{
    return Traced::combine(Traced::Operation::subtract, lhs, rhs);
}

Traced operator*(const Traced& lhs, const Traced& rhs)
{
    return Traced::combine(Traced::Operation::multiply, lhs, rhs);
}

Traced operator/(const Traced& lhs, const Traced& rhs)
{
    return Traced::combine(Traced::Operation::divide, lhs, rhs);
}

Traced operator-(const Traced& operand)
{
    // The unused right operand is the constant 0, so negating a constant folds too: 4 becomes -4.
    return Traced::combine(Traced::Operation::negate, operand, Traced());
}

} // namespace vd_math::comp_trace
