// Spat3dTest.cpp - the rotation axis and angle of quaternions, and the vector constants.
#include <spat3d/Quaternion.hpp>
#include <spat3d/Vector3.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using vd_math::comp_trace::Numeric;
using Quaternion = spat3d::Quaternion_T<Numeric>;
using Vector = spat3d::Vector3_T<Numeric>;

TEST(Quaternion, AxisIsTheUnitVectorPartAndAngleTwiceItsHalfAngle)
{
    // A quaternion holds the cosine and sine of half its angle, so the quarter turns below are
    // built from pi/4.
    const double sine = std::sin(std::numbers::pi / 4);
    const double cosine = std::cos(std::numbers::pi / 4);
    // Components are given as w, x, y, z. Doubling all four leaves axis and angle alone, since the
    // ratio of vector part to w is the same. A negative w keeps the axis and takes the angle past
    // pi: the half angle is 3*pi/4, so the angle is 3*pi/2.
    const struct {
        const char* name;
        Quaternion rotation;
        Vector axis;
        double angle;
    } cases[] = {
        {"identity", Quaternion(), Vector(0.0, 0.0, 0.0), 0.0},
        {"identity with -0", Quaternion(1.0, -0.0, 0.0, -0.0), Vector(0.0, 0.0, 0.0), 0.0},
        {"quarter turn about z", Quaternion(cosine, 0.0, 0.0, sine), Vector(0.0, 0.0, 1.0), std::numbers::pi / 2},
        {"half turn about x", Quaternion(0.0, 1.0, 0.0, 0.0), Vector(1.0, 0.0, 0.0), std::numbers::pi},
        {"not unit length", Quaternion(2 * cosine, 0.0, -2 * sine, 0.0), Vector(0.0, -1.0, 0.0), std::numbers::pi / 2},
        {"negative w", Quaternion(-cosine, 0.0, 0.0, sine), Vector(0.0, 0.0, 1.0), 3 * std::numbers::pi / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector axis = c.rotation.axis();
        EXPECT_NEAR(axis.x.value(), c.axis.x.value(), 1e-15);
        EXPECT_NEAR(axis.y.value(), c.axis.y.value(), 1e-15);
        EXPECT_NEAR(axis.z.value(), c.axis.z.value(), 1e-15);
        EXPECT_NEAR(c.rotation.angle().value(), c.angle, 1e-15);
    }
    // An identity has no direction to normalise. Its axis must be exactly zero, not a NaN from
    // dividing by a zero length.
    EXPECT_TRUE(Quaternion().axis().isZero());
}

TEST(Vector3, ConstantsAndTheZeroTest)
{
    EXPECT_EQ(Vector::I, Vector(1.0, 0.0, 0.0));
    EXPECT_EQ(Vector::K, Vector(0.0, 0.0, 1.0));
    EXPECT_TRUE(Vector().isZero());
    EXPECT_TRUE(Vector(-0.0, 0.0, -0.0).isZero());
    // The square of 1e-300 underflows to 0.0, so a zero test based on the squared length would
    // wrongly accept this vector.
    EXPECT_FALSE(Vector(0.0, 1e-300, 0.0).isZero());
    EXPECT_FALSE(Vector::I.isZero());
}

} // namespace
