/*
 * Pins down the conventions and edge cases of the math types with values that can be worked out by
 * hand. The rotation tests settle the axes, with positive turns about y taking forward to right,
 * and the matrix test relies on the same rule. Exact comparison is used where the result has no
 * rounding error to allow for, and a tolerance elsewhere. The tests are independent, except that
 * Random keeps its state in the class and is therefore seeded before use.
 */
#include "host/math/Math.h"
#include "host/math/Curve.h"
#include "host/math/Gradient.h"
#include "host/math/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace Host;

namespace {

// The tolerance applies to the length of the difference, not to each component. A NaN makes the
// comparison false and so fails.
testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.ToString() << " is not " << expected.ToString();
}

TEST(Quaternion, EulerAnglesTurnAboutZThenXThenY) {
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down()));
    // About z right becomes up, about x up becomes forward, and about y forward becomes right
    // again. Another order would end elsewhere.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 90) * Vector3::Right(), Vector3::Right()));
    // Angles come back within 0 to 360. With x at 90 or 270, y and z turn about the same axis, so
    // the whole turn is given to y and z is 0.
    for (Vector3 angles : {Vector3(10, 200, 30), Vector3(300, 5, 350), Vector3(90, 40, 0), Vector3(270, 40, 0)})
        EXPECT_TRUE(Near(Quaternion::Euler(angles).EulerAngles(), angles, 0.01f));
}

TEST(Quaternion, DegenerateDirectionsStillGiveRotations) {
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()).Equals(Quaternion::Identity()));
    // Up and down are parallel to the usual up reference, and opposite directions have no single
    // axis between them, so both need a case of their own.
    for (Vector3 direction : {Vector3(1, 2, 3), Vector3::Up(), Vector3::Down(), Vector3::Back()}) {
        EXPECT_TRUE(Near(Quaternion::LookRotation(direction) * Vector3::Forward(), direction.Normalized()));
        EXPECT_TRUE(Near(Quaternion::FromToRotation(direction, -direction) * direction, -direction));
    }
}

TEST(Quaternion, BlendsTakeTheShorterArc) {
    // From 350 to 70 the short way is 80 degrees through 0, and a quarter of it leads to 10. The
    // long way would give 280.
    const Quaternion middle = Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 70, 0), 0.25f);
    EXPECT_TRUE(Near(middle.EulerAngles(), {0, 10, 0}, 0.01f));
    // The direction is halfway and the length is the mean of 1 and 3: (1, 0, 1) times the root of
    // 2 has length 2.
    EXPECT_TRUE(Near(Vector3::Slerp({1, 0, 0}, {0, 0, 3}, 0.5f), Vector3(1, 0, 1) * std::sqrt(2.0f)));
}

TEST(Matrix4x4, ComposesInvertsAndProjects) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 3, 4});
    // Elements are stored by column: 13 is row 1 of the last column, the y of the translation.
    EXPECT_EQ(m[13], 2);
    // Scaling gives (0, 3, 4), turning (4, 3, 0) and moving (5, 5, 3).
    EXPECT_TRUE(Near(m.MultiplyPoint({0, 1, 1}), {5, 5, 3}));
    EXPECT_TRUE((m.Inverse() * m).IsIdentity());
    EXPECT_TRUE(Near((m * Matrix4x4::Translate({0, 1, 1})).Position(), {5, 5, 3}));
    EXPECT_TRUE(Near(m.Rotation().EulerAngles(), {0, 90, 0}, 0.01f));
    // A matrix without an inverse gives zero and does not throw.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).Inverse() == Matrix4x4::Zero());
    // The view looks along negative z. At depth 10 half the height is 10 and half the width 20, so
    // this is the far corner, which maps to 1 on each axis.
    EXPECT_TRUE(Near(Matrix4x4::Perspective(90, 2, 1, 10).MultiplyPoint({20, 10, -10}), {1, 1, 1}));
    EXPECT_THROW(m.Get(4, 0), std::out_of_range);
}

TEST(Geometry, RaysMeetBoxesAndPlanes) {
    const Bounds box({0, 0, 5}, {2, 2, 2});
    float distance = 0;
    // The direction is normalized, so the distance is 4 and not 4 / 9. The ray runs along the
    // box's face, which counts as a hit.
    EXPECT_TRUE(box.IntersectRay(Ray({1, 0, 0}, {0, 0, 9}), distance));
    EXPECT_EQ(distance, 4);
    EXPECT_FALSE(box.IntersectRay(Ray({0, 0, 0}, {0, 0, -1})));
    EXPECT_FALSE(box.IntersectRay(Ray({0, 0, 0}, {1, 0, 1})));
    EXPECT_TRUE(box.Contains({1, -1, 6}));

    const Plane floor(Vector3::Up(), Vector3(0, 1, 0));
    EXPECT_TRUE(floor.Raycast(Ray({0, 4, 0}, Vector3::Down()), distance));
    EXPECT_EQ(distance, 3);
    EXPECT_FALSE(floor.Raycast(Ray({0, 4, 0}, Vector3::Up()), distance));
    EXPECT_FALSE(floor.Raycast(Ray({0, 4, 0}, Vector3::Right()), distance));
}

TEST(Scalar, ConversionsAreDefinedForEveryFloat) {
    EXPECT_EQ(Math::ToInt(NAN), 0);
    // Too large a value stops at the limit, and a negative one at 0 for an unsigned type.
    EXPECT_EQ(Math::ToInt(4294967296.0f), INT32_MAX);
    EXPECT_EQ(Math::Truncate<uint8_t>(-3), 0);
    // Halves go to the even neighbour.
    EXPECT_EQ(Math::RoundToInt(2.5f), 2);
    EXPECT_EQ(Math::RoundToInt(-3.5f), -4);
    // NaN and -1 become 0, 2 becomes 1, and 0.5 * 255 = 127.5 rounds to 128, which is 80 in hex.
    EXPECT_EQ(Color(NAN, 2, -1, 0.5f).ToHex(), "00FF0080");
    EXPECT_EQ(Vector3(1, -2.5f, -0.04f).ToString(), "(1.0, -2.5, 0.0)");
}

TEST(Scalar, SmoothDampArrivesWithoutOvershoot) {
    float position = 0;
    // Undamped, this speed would cover 6.7 per frame and pass the target in the second one.
    float velocity = 200;
    for (int frame = 0; frame < 60; ++frame) {
        position = Math::SmoothDamp(position, 10, velocity, 0.2f, Math::Infinity, 1 / 30.0f);
        ASSERT_LE(position, 10);
    }
    EXPECT_NEAR(position, 10, 0.001f);
}

TEST(Curve, FollowsTangentsAndWraps) {
    EXPECT_EQ(Curve().Evaluate(1), 0);
    // With flat ends the curve is 3t² - 2t³: 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
    // The keys are given out of order and must be sorted. The infinite tangent holds the value 2
    // until the next key.
    EXPECT_EQ(Curve({CurveKey(1, 5), CurveKey(0, 2, 0, Math::Infinity)}).Evaluate(0.9f), 2);

    Curve line = Curve::Linear(1, 0, 3, 4);
    EXPECT_EQ(line.Evaluate(3.5f), 4);
    // The line rises by 2 per unit of time from 1 to 3. Looping takes 3.5 to 1.5, which gives 1.
    // Going back and forth takes it to 2.5, which gives 3.
    line.postWrap = CurveWrap::Loop;
    EXPECT_FLOAT_EQ(line.Evaluate(3.5f), 1);
    line.postWrap = CurveWrap::PingPong;
    EXPECT_FLOAT_EQ(line.Evaluate(3.5f), 3);

    EXPECT_TRUE(Gradient::Between(Color::Red(), Color::Clear()).Evaluate(0.25f) == Color(0.75f, 0, 0, 0.75f));
}

TEST(Random, ASeedRepeatsAndIntegersExcludeTheUpperBound) {
    Random::Seed(7);
    const float first = Random::Value();
    std::set<int> seen;
    // Enough draws that each of the four values turns up.
    for (int i = 0; i < 200; ++i)
        seen.insert(Random::Range(-1, 3));
    EXPECT_EQ(seen, (std::set{-1, 0, 1, 2}));
    Random::Seed(7);
    EXPECT_EQ(Random::Value(), first);
}

} // namespace
