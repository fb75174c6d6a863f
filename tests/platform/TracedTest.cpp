// TracedTest.cpp - traced values evaluated with bindings, and the evaluating constructors.
#include <rigo/Color.hpp>
#include <spat3d/Transform3.hpp>
#include <vd_math/comp_trace/Traced.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vd_math::comp_trace::BindingSet;
using vd_math::comp_trace::Numeric;
using vd_math::comp_trace::Traced;
using vd_math::comp_trace::UnboundVariable;
using vd_math::comp_trace::Variable;

// A variable is known by its name: the Variable{"a"} in a binding set is a separate object that
// still gives this one its value.
const Traced a(Variable{"a"});
const Traced b(Variable{"b"});

TEST(Traced, ExpressionsEvaluateWithTheirBindings)
{
    // With these numbers the nested case is (6 + 1) * 0.5 - 1.5 / 3 = 3.5 - 0.5 = 3. The inputs
    // and results are exact in binary, which allows comparing without a tolerance.
    const BindingSet bindings{{Variable{"a"}, 6.0}, {Variable{"b"}, 1.5}};
    const struct {
        const char* name;
        Traced expression;
        double expected;
    } cases[] = {
        {"constant", 2.5, 2.5},
        {"default", Traced(), 0.0},
        {"variable", a, 6.0},
        {"sum", a + b, 7.5},
        {"difference", a - b, 4.5},
        {"product", a * b, 9.0},
        {"quotient", a / b, 4.0},
        {"negation", -a, -6.0},
        {"nested with constants", (a + 1.0) * 0.5 - b / 3.0, 3.0},
        {"constant on the left", 10.0 - a, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expression.evaluate(bindings).value(), c.expected);
    }
    // A zero divisor gives infinity and raises nothing.
    EXPECT_TRUE(std::isinf((a / 0.0).evaluate(bindings).value())); // IEEE division
}

TEST(Traced, ConstantsFoldAndVariablesDoNot)
{
    EXPECT_TRUE((Traced(2.0) * 3.0 + 1.0).isConstant());
    // The folded 2 * 3 + 1 needs no bindings, so an empty set is enough.
    EXPECT_EQ((Traced(2.0) * 3.0 + 1.0).evaluate({}).value(), 7.0);
    EXPECT_TRUE((-Traced(2.0)).isConstant());
    // Folding to 0 would also give a wrong value when the variable is infinite or NaN, as the
    // product is then NaN.
    EXPECT_FALSE((a * 0.0).isConstant()); // still needs its variable bound
}

TEST(Traced, AnUnboundVariableRaisesNamingIt)
{
    const BindingSet onlyA{{Variable{"a"}, 1.0}};
    // Here b is reached directly, as an operand, below a negation, and beside a term multiplied by
    // zero. Since a is bound, the error has to name b each time.
    for (const Traced& expression : {b, a + b, -(b * 2.0), a * 0.0 + b}) {
        // The exception is caught by hand because its variable and text are checked too; reaching
        // ADD_FAILURE means that nothing was raised.
        try {
            (void)expression.evaluate(onlyA);
            ADD_FAILURE() << "evaluated";
        } catch (const UnboundVariable& error) {
            EXPECT_EQ(error.variable().name, "b");
            EXPECT_STREQ(error.what(), "vd_math::comp_trace: the variable \"b\" is not bound");
        }
    }
    EXPECT_THROW((void)(a * 0.0).evaluate({}), UnboundVariable);
}

TEST(Traced, VectorsQuaternionsTransformsAndColoursEvaluateComponentWise)
{
    const BindingSet bindings{{Variable{"a"}, 2.0}, {Variable{"b"}, -1.0}};
    // The evaluating constructor takes a traced vector and the bindings and evaluates each
    // component: a * b is 2 * -1 = -2.
    const spat3d::Vector3_T<Numeric> vector(spat3d::Vector3_T<Traced>(a, b, a * b), bindings);
    EXPECT_EQ(vector, (spat3d::Vector3_T<Numeric>(2.0, -1.0, -2.0)));

    const spat3d::Transform3_T<Traced> traced(spat3d::Quaternion_T<Traced>(a, b, 0.0, 1.0),
                                              spat3d::Vector3_T<Traced>(1.0, a + 1.0, b));
    const spat3d::Transform3_T<Numeric> transform(traced, bindings);
    // The squared length is 4 + 1 + 0 + 1 = 6, so a constructor that normalised would change these
    // components.
    EXPECT_EQ(transform.rotation, (spat3d::Quaternion_T<Numeric>(2.0, -1.0, 0.0, 1.0))); // not normalised
    EXPECT_EQ(transform.translation, (spat3d::Vector3_T<Numeric>(1.0, 3.0, -1.0)));

    // The traced colour is given three components; the fourth comes out as 1.0 without being
    // named.
    const rigo::Color<Numeric> colour(rigo::Color<Traced>(a / 4.0, 0.0, 1.0), bindings);
    EXPECT_EQ(colour, rigo::Color<Numeric>(0.5, 0.0, 1.0, 1.0));

    // One unbound component is enough to refuse the whole vector, even after two constant ones.
    EXPECT_THROW((void)spat3d::Vector3_T<Numeric>(spat3d::Vector3_T<Traced>(0.0, 0.0, a), {}), UnboundVariable);
}

} // namespace
