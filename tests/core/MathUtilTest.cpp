/*
 * Pins the exact results of small math, text, timing, matrix and equation helpers, odd rounding
 * and refusals included, so that a change in any of them shows up as a failed expectation. The
 * math and system cases run on the HostTest fixture, which also supplies the log that the text
 * case reads; the matrix and equation cases need no fixture. Larger tables send each row through
 * the same calls under a trace that names the row. Variables are often reused within a test, so
 * the order of statements matters: a filled result is passed on to show that a later failing call
 * clears it.
 */
#include "collision/geometry/AABB.h"
#include "core/UECounter.h"
#include "core/UEGameObjectUtil.h"
#include "core/UERealtime.h"
#include "core/UESysUtil.h"
#include "core/math/LEquations.h"
#include "core/math/Matrix3x3.h"
#include "host/math/Plane.h"
#include "host/object/Level.h"
#include "host/object/SceneObject.h"
#include "host/stream/ArrayStream.h"
#include "host/system/Screen.h"
#include "support/HostTest.h"
#include "support/LogCapture.h"

using namespace RUDavado;
using Testing::IsAt;

namespace {

using MathUtil = Testing::HostTest;
using SysUtil = Testing::HostTest;

// The default tolerance lies near 0.01: 1.01f - 1.0f comes out just below it in single precision
// and passes, while 0.0101 does not.
TEST_F(MathUtil, ScalarsRoundAsStoredDataExpects) {
    EXPECT_TRUE(UEMathUtil::FloatEqual(1.0f, 1.01f));
    EXPECT_FALSE(UEMathUtil::FloatEqual(0, 0.0101f));
    // The difference must be strictly smaller than the tolerance, so with a tolerance of 0 even
    // equal numbers count as different.
    EXPECT_FALSE(UEMathUtil::FloatEqual(1, 1, 0));
    EXPECT_TRUE(UEMathUtil::FloatEqual(1, 1.5f, -1)) << "a tolerance counts by its size";
    // A tiny excess over a whole number is dropped toward zero before rounding. So -2.0004 counts
    // as -2 and its floor is -2, not -3, while 2.9996 is not lifted to 3. An excess of 0.005 is
    // large enough to count, and 3.005 has the ceiling 4.
    for (const auto& [value, floor, ceil] :
         {std::tuple(3.0004f, 3, 3), {2.9996f, 2, 3}, {-2.0004f, -2, -2}, {-1.9996f, -2, -1}, {3.005f, 3, 4}}) {
        EXPECT_EQ(UEMathUtil::Floor(value), floor) << value;
        EXPECT_EQ(UEMathUtil::Ceil(value), ceil) << value;
    }
    // Scaled by 10000 and cut toward zero: -12345.6 becomes -12345.
    EXPECT_EQ(UEMathUtil::ConvertToInt32(-1.23456f), -12345);
    // These results fit adding half a step and then cutting toward zero, for negative values too:
    // -1.4 + 0.5 = -0.9 gives 0, and -1.6 + 0.5 = -1.1 gives -1. Rounding to the nearest step
    // would give -1 and -2.
    EXPECT_EQ(UEMathUtil::FloatToFix8(-1.4f / 256), 0);
    EXPECT_EQ(UEMathUtil::FloatToFix8(-1.6f / 256), -1);
    // 25 days is the first whole number of days whose milliseconds exceed a signed 32-bit integer
    // (2,147,483,647), so the product has to be formed in a wider type.
    EXPECT_EQ(UEMathUtil::DateToMillisecond(25), 2'160'000'000);
    EXPECT_EQ(UEMathUtil::HexChar2Int(u'B'), 11);
    EXPECT_EQ(UEMathUtil::HexChar2Int(u'g'), 0) << "not a digit";
    EXPECT_EQ(UEMathUtil::MillisecondToHour(7'199'999), 1);
    // Division goes toward zero: one millisecond beyond minus one hour is still -1, where a floor
    // would give -2.
    EXPECT_EQ(UEMathUtil::MillisecondToHour(-3'600'001), -1);

    // Action data keeps its times in ten-thousandths, read by a multiplication: 3 gives 0.00029999999, not 0.0003.
    EXPECT_EQ(UEMathUtil::ConvertToFloat(3), 0.00029999999f);
    EXPECT_NE(UEMathUtil::ConvertToFloat(3), 0.0003f);
    EXPECT_EQ(UEMathUtil::FloatToFix16(0.75f / 65536), 1);
    EXPECT_EQ(UEMathUtil::Fix16ToFloat(98304), 1.5f);
    EXPECT_EQ(UEMathUtil::Fix8ToFloat(384), 1.5f);
    // b k + (1 - k) a, as stored curves were made; a + (b - a) k would give 0.9000006.
    EXPECT_EQ(UEMathUtil::LinearInterpolate(10, -3, 0.7f), 0.9000001f);
    // The vector overload has to use the same formula as the scalar one, down to the last bit.
    EXPECT_EQ(UEMathUtil::LinearInterpolate(Vector3(10, 0, 0), Vector3(-3, 0, 0), 0.7f).x, 0.9000001f);

    // NaN fails every ordered comparison, so Clamp leaves it as it is, whereas ClampFloor replaces
    // it with the floor. Rewriting either comparison the other way round would change this.
    float value = NAN;
    UEMathUtil::Clamp(value, 0.0f, 1.0f);
    EXPECT_TRUE(std::isnan(value));
    UEMathUtil::ClampFloor(value, 2);
    EXPECT_EQ(value, 2);
}

TEST_F(MathUtil, DirectionsPackInSinglePrecision) {
    // A full turn is 256 steps, counted from +x toward +z, so (1, -1) at 315 degrees gives 315 /
    // 360 * 256 = 224. An angle a hair below zero must wrap to 0, because 256 does not fit the
    // byte.
    const std::tuple<float, float, int> cases[] = {{1, 0, 0},  {0, 1, 64},     {-1, 0, 128}, {0, 0, 192},
                                                   {1, 1, 32}, {1, -1e-9f, 0}, {1, -1, 224}};
    for (const auto& [x, z, packed] : cases)
        EXPECT_EQ(UEMathUtil::CompressDirH(x, z), packed) << x << ", " << z;
    // The high byte is the angle from straight up and the low byte the heading, both in 256ths of
    // a turn: down is 180 degrees, hence 0x80, and right is 90 degrees, hence 0x40 with heading 0.
    EXPECT_EQ(UEMathUtil::CompressDir(Vector3::Down()), 0x8000);
    EXPECT_EQ(UEMathUtil::CompressDir(Vector3::Right()), 0x4000);
    // About 5.7 degrees from the top is 4.07 steps, which gives a high byte of 4.
    EXPECT_EQ(UEMathUtil::CompressDir({0.0998f, 0.995f, 0}), 0x0400) << "near the top, not at it";
    EXPECT_TRUE(UEMathUtil::DecompressDir(0x4040).Equals(Vector3::Forward()));
    EXPECT_TRUE(UEMathUtil::DirToVector3(90).Equals(Vector3::Forward()));
    EXPECT_TRUE(UEMathUtil::DecompressDirH(64).Equals(Vector3::Forward()));
    // Height plays no part in the heading: (0, 5, 1) points along +z, which is 90 degrees.
    EXPECT_EQ(UEMathUtil::Vector3ToDir({0, 5, 1}), 90);

    Vector3 long_(3, 0, 4);
    // Normalize changes its argument in place and returns the length it had before.
    EXPECT_EQ(UEMathUtil::Normalize(long_), 5);
    EXPECT_THAT(long_, IsAt(0.6f, 0, 0.8f));
    EXPECT_EQ(UEMathUtil::MagnitudeH({3, 10, 4}), 5);
    EXPECT_EQ(UEMathUtil::SqrMagnitudeH({3, 10, 4}), 25);
    // The extreme component is y here and z on the next line, so a comparison that skips either
    // one fails.
    EXPECT_EQ(UEMathUtil::MaxMumber({1, 5, 2}) - UEMathUtil::MinMumber({1, -5, 2}), 10);
    EXPECT_EQ(UEMathUtil::MaxMumber({1, 2, 5}) - UEMathUtil::MinMumber({1, 2, -5}), 10);
    EXPECT_EQ(UEMathUtil::ScreenPosToGUI({5, 100}), Vector2(5, Screen::Height() - 100.0f));
    EXPECT_THAT(UEMathUtil::MousePosToGUIPos({10, 100, 7}), IsAt(10, Screen::Height() - 100.0f, 7));

    // y and z are equally large here and y wins the tie. The chosen component becomes a unit step
    // that keeps its sign, as the second vector shows with -1, and the others become 0.
    Vector3 nearAxis(0.2f, 1, -1);
    UEMathUtil::Snap(nearAxis);
    EXPECT_THAT(nearAxis, IsAt(0, 1, 0));
    Vector3 justBelow(0.1f, 0, -0.999995f);
    UEMathUtil::Snap(justBelow);
    EXPECT_THAT(justBelow, IsAt(0, 0, -1));
}

TEST_F(MathUtil, BoxesFollowTransformsAndTellTouchingFromOverlapping) {
    // With the origin at the bottom centre, the size (2, 4, 6) spans x from -1 to 1, y from 0 to 4
    // and z from -3 to 3. The expectations below build on these limits.
    const Bounds box = UEMathUtil::DimensionToBound({2, 4, 6}, UEMathUtil::BoundOriginType::BOT_BOTTOM_CENTER);
    const Handle<Transform> turned = SceneObject::Create("turned")->GetTransform();
    turned->Position({10, 0, 0});
    turned->EulerAngles({0, 90, 0});
    EXPECT_THAT(UEMathUtil::DimensionToBound({2, 4, 6}, UEMathUtil::BoundOriginType::BOT_LEFT_BOTTOM).Min(),
                IsAt(0, 0, 0));
    // A quarter turn about y swaps the x and z sizes, so around x = 10 the box reaches from 7 to
    // 13, and z runs from -1 to 1. The inverse call has to bring back the starting box.
    const Bounds world = UEMathUtil::TransformBounds(turned, box);
    EXPECT_THAT(world.Min(), IsAt(7, 0, -1));
    EXPECT_THAT(UEMathUtil::InverseTransformBounds(turned, world).Max(), IsAt(1, 4, 3));
    // The handle outlives its object. With a destroyed transform the box comes back unchanged.
    Objects::DestroyNow(turned->GetSceneObject());
    EXPECT_EQ(UEMathUtil::TransformBounds(turned, box), box);

    Bounds shared;
    // The second box starts at x = 1, exactly where the first one ends. The form without a result
    // counts such touching as a hit; the form that returns the shared box does not.
    EXPECT_TRUE(UEMathUtil::BoundIntersect(box, Bounds({2, 2, 0}, {2, 2, 2})));
    EXPECT_FALSE(UEMathUtil::BoundIntersect(box, Bounds({2, 2, 0}, {2, 2, 2}), shared));
    // Here x overlaps from 0 to 1, y from 1 to 3 and z from -1 to 1, hence the size (1, 2, 2).
    EXPECT_TRUE(UEMathUtil::BoundIntersect(box, Bounds({1, 2, 0}, {2, 2, 2}), shared));
    EXPECT_THAT(shared.Size(), IsAt(1, 2, 2));

    // Touching faces count as inside.
    EXPECT_TRUE(UEMathUtil::Bound0ContainsBound1(box, Bounds({0, 3.5f, 0}, {1, 1, 1})));
    // Centred at 4 with height 1, this box reaches 4.5 and sticks out above the top at 4.
    EXPECT_FALSE(UEMathUtil::Bound0ContainsBound1(box, Bounds({0, 4, 0}, {1, 1, 1})));
    const Bounds moved = UEMathUtil::TransformBounds(Matrix4x4::Translate({10, 0, 0}), box);
    EXPECT_THAT(moved.Min(), IsAt(9, 0, -3));
    EXPECT_THAT(moved.Max(), IsAt(11, 4, 3));
    // Under a shear only the far corner gives the largest x.
    Matrix4x4 sheared;
    // The new x is x + y + z, so the corner (1, 4, 3) gives 8.
    sheared.SetRow(0, {1, 1, 1, 0});
    EXPECT_EQ(UEMathUtil::TransformBounds(sheared, box).Max().x, 8);

    EXPECT_FALSE(UEMathUtil::IsBoundsInvalide(box));
    // One side that is too thin is enough, even when the other two have a proper size.
    EXPECT_TRUE(UEMathUtil::IsBoundsInvalide(Bounds({}, {1, 0.005f, 1})));
    AABB flat;
    flat.Extents({1, 1, 0});
    EXPECT_TRUE(UEMathUtil::IsAABBInvalide(flat));
}

TEST_F(MathUtil, TextsAreReadStrictlyAndCutByWeight) {
    EXPECT_EQ(UEMathUtil::Vector3ToString({1, 2.5f, -3}), "1,2.5,-3");
    EXPECT_EQ(UEMathUtil::StringToColor("(1,0.5,0,1)"), Color(1, 0.5f, 0));
    // Surplus numbers are only reported: the first three are still used. Too few numbers, or a
    // part that is no number, throw instead.
    EXPECT_THAT(UEMathUtil::ToVector3("1; 2.5;-3;9", ';'), IsAt(1, 2.5f, -3));
    EXPECT_TRUE(log.Contains("assert failed:\nbad format str \"1; 2.5;-3;9\" to vector3"));
    EXPECT_ANY_THROW(UEMathUtil::ToVector3("1,2"));
    EXPECT_ANY_THROW(UEMathUtil::ToVector2("1,x"));
    // A missing text does both: it logs the failed assertion and then throws.
    EXPECT_ANY_THROW(UEMathUtil::ToQuaternion(std::nullopt));
    EXPECT_TRUE(log.Contains("assert failed:\nnull str to quaternion"));
    EXPECT_EQ(UEMathUtil::ToVector2("1,2,3"), Vector2(1, 2));
    EXPECT_TRUE(log.Contains("assert failed:\nbad format str \"1,2,3\" to vector2"));
    EXPECT_EQ(UEMathUtil::QuatToString({0.5f, 1, 2, 3}), "0.5,1,2,3");
    EXPECT_TRUE(UEMathUtil::ToQuaternion("0.5,1,2,3").Equals(Quaternion(0.5f, 1, 2, 3)));
    EXPECT_EQ(UEMathUtil::ColorToString(Color(0.25f, 0.5f, 0.75f, 1)), "(0.25,0.5,0.75,1)");

    // The character that takes the text over the limit is kept, not dropped. Even a limit of 0
    // therefore leaves the first character, and the emoji stays whole although it takes two UTF-16
    // units.
    EXPECT_EQ(UEMathUtil::LimitStringByByte("中文字", 3), "中文");
    EXPECT_EQ(UEMathUtil::LimitStringByByte("ééé", 2), "éé");
    EXPECT_EQ(UEMathUtil::LimitStringByByte("😀a", 0), "😀");
    EXPECT_EQ(UEMathUtil::LimitStringByByte(" ", 5), "");
    EXPECT_EQ(UEMathUtil::LimitNumberString(" ", 0, 9), "");
    // Only the leading digits are read. A number within the range keeps its own spelling, zeros
    // included; one outside it is replaced by the limit written afresh, as the next line shows.
    EXPECT_EQ(UEMathUtil::LimitNumberString("0042x", 10, 100), "0042");
    EXPECT_EQ(UEMathUtil::LimitNumberString("0042x", 50, 100), "50");
    EXPECT_EQ(UEMathUtil::LimitNumberString("500", 10, 100), "100");
    EXPECT_EQ(UEMathUtil::LimitNumberString("5", 50, 10), "10") << "raised to the least, then cut to the most";
    // Text that does not begin with a digit throws, unlike the blank text above, which gives an
    // empty result.
    EXPECT_ANY_THROW(UEMathUtil::LimitNumberString("x1", 0, 9));
}

TEST_F(MathUtil, SegmentsCross) {
    // The crossing is what CrossPoint must find, with its ends included. The strict answer is the
    // return value of UE_2DIntersectSS: 1 for a crossing, 0 for none or one at an end, -1 for
    // parallel. The two disagree on purpose for segments that are very short or nearly parallel.
    // Slopes 1 and 1.005 occur twice, with the strict answer 1 for the long pair and -1 for the
    // short one, so that judgement depends on length.
    const struct {
        Vector2 p0, p1, q0, q1;
        std::optional<Vector2> crossing;
        int strictAnswer;
    } cases[] = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, Vector2(1, 0), 1},                // along the axes
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, Vector2(1, 1), 1},                 // opposite slopes
        {{0, 0}, {4, 2}, {0, 2}, {4, -6}, Vector2(0.8f, 0.4f), 1},          // at a slant
        {{0, 0}, {1, 0}, {1, 0}, {1, 1}, Vector2(1, 0), 0},                 // touching
        {{0, 0}, {2, 2}, {0, 2}, {1.005f, 0.995f}, Vector2(1, 1), 0},       // within 0.01 of an end
        {{0, 0}, {0.05f, 0}, {0.02f, -1}, {0.02f, 1}, std::nullopt, 1},     // too short
        {{0, 0}, {2, 0}, {3, -1}, {3, 1}, std::nullopt, 0},                 // falling short
        {{0, 0}, {100, 100}, {0, -0.25f}, {100, 100.25f}, std::nullopt, 1}, // nearly parallel
        {{0, 0}, {1, 1}, {0, 1}, {1, 2}, std::nullopt, -1},                 // parallel
        {{0, 0}, {1, 1}, {0, 1}, {1, 2.005f}, std::nullopt, -1},            // all but parallel
    };
    for (const auto& [p0, p1, q0, q1, crossing, strictAnswer] : cases) {
        SCOPED_TRACE(p1.ToString() + q1.ToString());
        // The start value (9, 9) matches no expected point, so a failing call is seen to write
        // zero rather than leave the point alone.
        Vector2 point(9, 9);
        EXPECT_EQ(UEMathUtil::CrossPoint(p0, p1, q0, q1, point), crossing.has_value());
        EXPECT_EQ(point, crossing.value_or(Vector2::Zero()));
        EXPECT_EQ(UEMathUtil::UE_2DIntersectSS(point.x, point.y, p0.x, p0.y, p1.x, p1.y, q0.x, q0.y, q1.x, q1.y),
                  strictAnswer);
        EXPECT_EQ(point, crossing.value_or(point));
    }

    // The rectangle from (0, 0) to (10, 10).
    const struct {
        // The entry is the crossing nearest to src. For a segment that starts inside, that is the
        // point where it leaves.
        Vector2 src, dst;
        std::optional<Vector2> entry;
    } segments[] = {
        {{5, 5}, {15, 5}, Vector2(10, 5)},  // leaving
        {{-5, 5}, {15, 5}, Vector2(0, 5)},  // through: the side nearer src
        {{0, 5}, {5, 5}, Vector2(0, 5)},    // from a side, so not inside
        {{2, 2}, {8, 8}, std::nullopt},     // inside
        {{-5, -5}, {-1, 20}, std::nullopt}, // beside
        {{-2, 9}, {2, 13}, std::nullopt},   // past a corner
    };
    for (const auto& [src, dst, entry] : segments) {
        SCOPED_TRACE(src.ToString() + dst.ToString());
        Vector2 point(9, 9);
        EXPECT_EQ(UEMathUtil::GetNearestCrossPoint(src, dst, {0, 0}, {10, 10}, point), entry.has_value());
        EXPECT_EQ(point, entry.value_or(Vector2::Zero()));
    }
}

TEST_F(MathUtil, RandomValuesFillTheirHalfOpenRange) {
    // The range is -1 up to but not including 1. Doubling and flooring gives four quarters, and a
    // draw of exactly 1 would add a fifth value, 2. With 2000 draws, missing a quarter by chance
    // is practically impossible.
    std::set<int> quarters;
    for (int i = 0; i < 2000; ++i)
        quarters.insert(Math::FloorToInt(UEMathUtil::SymmetricRandom() * 2));
    EXPECT_THAT(quarters, testing::ElementsAre(-2, -1, 0, 1));

    // Both are whole steps of a 15-bit draw, so neither reaches the top of its range.
    const auto offStep = [](float value, float steps) {
        // Multiplying by 32768, a power of two, is exact in binary floating point, so a draw k /
        // 32768 gives back a whole k without any tolerance.
        return value * steps != std::floor(value * steps) || value * steps >= steps;
    };
    int symmetricOff = 0, unitOff = 0;
    for (int i = 0; i < 200; ++i) {
        // Shifting and halving maps -1..1 onto 0..1, so the same check serves both generators.
        symmetricOff += offStep((UEMathUtil::SymmetricRandom() + 1) / 2, 32768);
        unitOff += offStep(UEMathUtil::UnitRandom(), 32768);
    }
    EXPECT_EQ(symmetricOff, 0);
    EXPECT_EQ(unitOff, 0);

    // Drawn as a float over the whole 32-bit range, whose upper half has no low bits: k is then mostly a
    // multiple of 256.
    int roundSteps = 0;
    for (int i = 0; i < 2000; ++i)
        roundSteps += Math::ToInt(UEMathUtil::UnitRandom() * 32768) % 256 == 0;
    // Evenly spread steps would give about 2000 / 256, or 8 hits. A float in the upper half of the
    // range has a spacing of 256, which alone gives about 1000, so a third of the draws separates
    // the two clearly.
    EXPECT_GT(roundSteps, 2000 / 3);
}

TEST(LinearEquations, IntersectsThreePlanesAndRefusesParallelOnes) {
    // Each three numbers are one row of coefficients and the constants stay fixed, so the first
    // system has the root (1, 2, 3): 1 + 2 * 2 + 9 * 3 = 32.
    const auto solve = [](const List<double>& normals, Ref<Matrix>& point) {
        return LEquations(New<Matrix>(3, 3, normals), New<Matrix>(3, 1, List<double>{32, 19, 10}))
            .GetRootsetGauss(point);
    };
    Ref<Matrix> point;
    ASSERT_TRUE(solve({1, 2, 9, 2, 7, 1, 5, 1, 1}, point));
    EXPECT_THAT(point->LstData, testing::Pointwise(testing::DoubleNear(1e-12), {1, 2, 3}));
    // The first two planes have the same normal, so no single point solves the system.
    EXPECT_FALSE(solve({0, 1, 0, 0, 1, 0, 1, 0, 0}, point));
    EXPECT_TRUE(point) << "the caller holds the result also when the solve fails";
    EXPECT_FALSE(solve({1, 2}, point));
    EXPECT_FALSE(LEquations().GetRootsetGauss(point));

    // The largest coefficient off the diagonal, in the first row and in the last: the unknowns keep their order.
    const struct {
        // Coefficients run row by row, the number of constants sets the size, and empty roots mark
        // a system that must be refused. In x + 5y = 11, 2x + y = 4 the largest coefficient, 5,
        // belongs to y. Moving it to the front exchanges the unknowns, and without undoing that
        // the answer would read 2, 1 instead of 1, 2.
        List<double> coefficients, constants, roots;
    } systems[] = {
        {{2}, {4}, {2}},
        {{1, 5, 2, 1}, {11, 4}, {1, 2}},
        {{2, 1, 1, 5}, {4, 11}, {1, 2}},
        // Two steps take the last column in turn: the exchanges are undone last first.
        {{1, 2, 9, 8, 1, 0, 0, 1, 1}, {32, 10, 5}, {1, 2, 3}},
        // Only an exact nought is singular, also for the last pivot.
        {{1e-20}, {2e-20}, {2}},
        {{1e-20, 0, 0, 1e-20}, {1e-20, 2e-20}, {1, 2}},
        {{1, 2, 1, 2}, {3, 3}, {}},
        {{0, 0, 0, 0}, {0, 0}, {}},
    };
    for (const auto& [coefficients, constants, roots] : systems) {
        const int n = static_cast<int>(constants.size());
        SCOPED_TRACE(testing::PrintToString(coefficients));
        LEquations system(New<Matrix>(n, n, coefficients), New<Matrix>(n, 1, constants));
        ASSERT_EQ(system.GetRootsetGauss(point), !roots.empty());
        if (!roots.empty())
            EXPECT_THAT(point->LstData, testing::Pointwise(testing::DoubleNear(1e-12), roots));
    }

    // Two rows of coefficients do not match three constants. The constructor cannot return a
    // failure, so it shows as zero equations; Init returns false, and the same object can then be
    // set up again. More unknowns than equations is accepted at this stage.
    LEquations mismatched(New<Matrix>(2, 3), New<Matrix>(3, 1));
    EXPECT_EQ(mismatched.GetNumEquations(), 0);
    EXPECT_FALSE(mismatched.Init(New<Matrix>(2, 3), New<Matrix>(3, 1)));
    ASSERT_TRUE(mismatched.Init(New<Matrix>(2, 3), New<Matrix>(2, 1)));
    EXPECT_EQ(mismatched.GetNumEquations(), 2);
    EXPECT_EQ(mismatched.GetNumUnknowns(), 3);
}

TEST(Matrices, MultiplyAndTranspose) {
    const Matrix3x3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_THAT(m * Vector3::Right(), IsAt(1, 2, 3));
    // Row 1 times column 0 is 4 * 1 + 5 * 4 + 6 * 7 = 66.
    EXPECT_THAT((m * m).GetRow(1), IsAt(66, 81, 96));
    // An index past the nine elements reads as 0.
    EXPECT_EQ(m[9], 0);

    const Matrix wide(2, 3, {1, 2, 3, 4, 5, 6});
    EXPECT_THAT(wide.Transpose()->LstData, testing::ElementsAre(1, 4, 2, 5, 3, 6));
    // Sums and differences of unlike shapes give a null result, which has to be tested before it
    // is used.
    EXPECT_FALSE(wide + *wide.Transpose());
    EXPECT_FALSE(wide - Matrix(3, 3)) << "the columns match, the rows do not";
    Ref<Matrix> real, imaginary;
    // The arguments are real and imaginary part of the left factor, then of the right one: (1 +
    // 2i)(3 + 4i) = -5 + 10i.
    ASSERT_TRUE(Matrix::CMul({1, 1, {1}}, {1, 1, {2}}, {1, 1, {3}}, {1, 1, {4}}, real, imaginary));
    EXPECT_EQ(real->GetElement(0, 0), -5);
    EXPECT_EQ(imaginary->GetElement(0, 0), 10);
    // A row times a column, summed over both products: 1 * (3 + i) + (2 + i) * 4 = 11 + 5i.
    ASSERT_TRUE(Matrix::CMul({1, 2, {1, 2}}, {1, 2, {0, 1}}, {2, 1, {3, 4}}, {2, 1, {1, 0}}, real, imaginary));
    EXPECT_EQ(real->GetElement(0, 0), 11);
    EXPECT_EQ(imaginary->GetElement(0, 0), 5);
    // The two parts of one factor must have the same shape. On refusal the result held from the
    // previous call is cleared.
    EXPECT_FALSE(Matrix::CMul({1, 1, {1}}, {1, 2, {2, 2}}, {1, 1, {3}}, {1, 1, {4}}, real, imaginary));
    EXPECT_EQ(real, nullptr);
    EXPECT_FALSE(Matrix::CMul({1, 1, {1}}, {1, 1, {2}}, {1, 1, {3}}, {1, 2, {4, 4}}, real, imaginary));

    const Matrix other(2, 3, {6, 5, 4, 3, 2, 1});
    EXPECT_THAT((wide + other)->LstData, testing::Each(7));
    EXPECT_THAT((wide - other)->LstData, testing::ElementsAre(-5, -3, -1, 1, 3, 5));
    EXPECT_THAT((2 * wide)->LstData, testing::ElementsAre(2, 4, 6, 8, 10, 12));
}

TEST(Matrices, ElementsOutsideTheShapeAreZeroAndUntouched) {
    // The seventh number lies outside the 2 x 3 shape but stays in the list. It makes the range
    // checks visible: (2, 0) would land on it by plain index arithmetic, yet reads 0, and writing
    // (0, 3) would overwrite the 4 at (1, 0).
    Matrix m(2, 3, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(m.GetElement(1, 2), 6);
    EXPECT_EQ(m.GetElement(2, 0), 0);
    EXPECT_EQ(m.GetElement(1, -1), 0);
    EXPECT_FALSE(m.SetElement(0, 3, 9));
    EXPECT_EQ(m.GetElement(1, 0), 4);

    List<double> column{9};
    // The list passed in is replaced, not extended, and the return value is its new length.
    EXPECT_EQ(m.Transpose()->GetColVector(1, column), 3);
    EXPECT_THAT(column, testing::ElementsAre(4, 5, 6));
    EXPECT_EQ(m.Transpose()->GetRowVector(1, column), 2);
    EXPECT_THAT(column, testing::ElementsAre(2, 5));

    // SetData overwrites from the front only as far as the given numbers go; the rest keep their
    // values.
    m.SetData({8});
    EXPECT_THAT(m.LstData, testing::ElementsAre(8, 2, 3, 4, 5, 6, 7));
    EXPECT_TRUE(m.Init(0, 2) && m.LstData.empty());
    ASSERT_TRUE(m.MakeUnitMatrix(3));
    EXPECT_THAT(m.LstData, testing::ElementsAre(1, 0, 0, 0, 1, 0, 0, 0, 1));
    // A refused Init is not without effect: it records the negative shape and empties the data.
    EXPECT_FALSE(m.Init(-1, 2));
    EXPECT_EQ(m.RowNum, -1);
    EXPECT_EQ(m.ColNum, 2);
    EXPECT_TRUE(m.LstData.empty());

    // The vector is a row on the left, from either side.
    Matrix3x3 square(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_THAT(square * Vector3::Forward(), IsAt(7, 8, 9));
    EXPECT_THAT(Vector3::Forward() * square, IsAt(7, 8, 9));
    EXPECT_EQ(square[-1], 0);
    // The index is row * 3 + column = 4, which holds 5.
    EXPECT_EQ(square(0, 4), 5) << "row and column are not checked on their own";
    square.Set(9, 0);
    square.Set(-1, 0);
    EXPECT_EQ(square, Matrix3x3(1, 2, 3, 4, 5, 6, 7, 8, 9));
    // This Transpose works in place, whereas the one of Matrix returns a new matrix.
    square.Transpose();
    EXPECT_EQ(square, Matrix3x3(1, 4, 7, 2, 5, 8, 3, 6, 9));
    square.Identity();
    EXPECT_EQ(square, Matrix3x3::identity);
    square.Clear();
    EXPECT_EQ(square, Matrix3x3::zero);
}

TEST_F(SysUtil, DigestsAndTexts) {
    EXPECT_EQ(UESysUtil::GetMD5Str("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Characters outside ASCII are hashed as question marks, one for each UTF-16 unit: one for the
    // first character and two for the emoji. Different texts can therefore share a digest.
    EXPECT_EQ(UESysUtil::GetMD5Str("中😀"), UESysUtil::GetMD5Str("???"));
    const Ref<ArrayStream> million = New<ArrayStream>(Bytes(1'000'005, 'a'));
    // Hashing starts at the current position, so skipping 5 bytes leaves exactly one million.
    million->Position(5);
    EXPECT_EQ(UESysUtil::GetMD5Str(*million), "7707d6ae4e027c70eea2a935c2296f21");

    EXPECT_THAT(UESysUtil::CreateGUID(), testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(UESysUtil::GetPureStr(" Foo-Bar\tX "), "foo_bar_x");
    // The low 32 bits of this value are all zero, so narrowing it to 32 bits would lead to a
    // division by zero.
    EXPECT_EQ(UESysUtil::MilliSecToFps(int64_t{1} << 32), 0);
    EXPECT_EQ(UESysUtil::GetAddr("10.0.0.1", 80), "10.0.0.1:80");
    EXPECT_TRUE(UESysUtil::StrPureEqual("A B", "a-b"));
    EXPECT_EQ(UESysUtil::RmEnterKeyInStr("a\r\n\n"), "a");
    // A lone carriage return does not count as a line break; a line feed does.
    EXPECT_FALSE(UESysUtil::DetectEnterKeyInStr("a\r"));
    EXPECT_TRUE(UESysUtil::DetectEnterKeyInStr("a\n"));
}

TEST_F(SysUtil, ConvertsUnitsTowardZero) {
    EXPECT_EQ(UESysUtil::MilliSecToFps(16), 62);
    EXPECT_EQ(UESysUtil::MilliSecToFps(3), 333);
    EXPECT_EQ(UESysUtil::FpsToMilliSec(30), 33);
    // A rate of zero gives 0 instead of a division by zero.
    EXPECT_EQ(UESysUtil::FpsToMilliSec(0), 0);
    // There are 10,000 ticks in a millisecond, so -1.5 is cut to -1.
    EXPECT_EQ(UESysUtil::TickToMilliSec(-15000), -1);
    EXPECT_EQ(UESysUtil::MilliSecToTick(2), 20000);
    EXPECT_EQ(UESysUtil::SecToMilliSec(1.9999f), 1999);
    EXPECT_EQ(UESysUtil::SecToMilliSec(-0.0015f), -1);
    EXPECT_EQ(UESysUtil::MilliSecToSec(1500), 1.5f);
}

TEST_F(SysUtil, ComparesVectorsAndMeetsPlanes) {
    EXPECT_TRUE(UESysUtil::IsEqualXZ({1, 5, 2}, {1, -3, 2}));
    EXPECT_FALSE(UESysUtil::IsEqualXZ({1, 5, 2}, {1, 5, 3}));
    EXPECT_FALSE(UESysUtil::IsEqual({1, 5, 2}, {1, -3, 2}));
    EXPECT_TRUE(UESysUtil::IsEqual({1, 5, 2}, {1.005f, 5, 2}));
    // The direction runs from the second point to the first, with height dropped before it is
    // scaled to length 1.
    EXPECT_THAT(UESysUtil::MakeOrientation({3, 5, 4}, {0, 0, 0}), IsAt(0.6f, 0, 0.8f));

    const Plane ground(Vector3::Up(), Vector3::Zero());
    Vector3 pos(9, 9, 9);
    // The direction need not have unit length: with length 3 the hit is still right below the
    // start.
    EXPECT_TRUE(UESysUtil::RaycastPlane({1, 5, 2}, Vector3::Down() * 3, ground, pos));
    EXPECT_THAT(pos, IsAt(1, 0, 2));
    EXPECT_FALSE(UESysUtil::RaycastPlane({1, 5, 2}, Vector3::Up(), ground, pos));
    EXPECT_EQ(pos, Vector3::Zero());
    // The point is refilled so that the ray parallel to the plane is also seen to set it to zero.
    pos = Vector3::One();
    EXPECT_FALSE(UESysUtil::RaycastPlane({1, 5, 2}, Vector3::Right(), ground, pos));
    EXPECT_EQ(pos, Vector3::Zero());

    const Handle<SceneObject> kept = UESysUtil::CreateEmptyGameObj("kept");
    const Handle<SceneObject> dropped = UEGameObjectUtil::NewGameObject();
    // Loading a level in single mode destroys ordinary objects. The one from CreateEmptyGameObj
    // survives, while the handle of the other turns false.
    Level::Enter("next", {}, LevelLoadMode::Single);
    EXPECT_FALSE(dropped);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Name(), "kept");
}

TEST_F(SysUtil, AnAssertionThatFailsWritesAndGoesOn) {
    const Testing::LogCapture log;
    UESysUtil::Assert(true, "held");
    UESysUtil::Assert(false, "broken");
    // The switch is static and shared with whatever runs later in the process, so it is turned
    // back on before the checks.
    UESysUtil::isDebug = false;
    UESysUtil::Assert(false, "unseen");
    UESysUtil::isDebug = true;
    EXPECT_EQ(log.Count("held"), 0);
    EXPECT_EQ(log.Count(Host::LogLevel::Message, "assert failed:\nbroken"), 1);
    EXPECT_EQ(log.Count("unseen"), 0);
}

TEST_F(SysUtil, TimersCountAndMeasure) {
    UECounter timeout;
    timeout.period(20);
    EXPECT_FALSE(timeout.IncCounter(16));
    timeout.pause(true);
    // Time passed while paused is not counted: 16 + 4 reaches the period of 20 exactly, which is
    // already enough. Counting down is blocked by a pause in the same way.
    EXPECT_FALSE(timeout.IncCounter(16));
    timeout.pause(false);
    EXPECT_TRUE(timeout.IncCounter(4));
    timeout.pause(true);
    timeout.DecCounter(5);
    EXPECT_EQ(timeout.counter(), 20u);
    timeout.pause(false);
    // The counter is unsigned, so taking away more than it holds must stop at 0 instead of
    // wrapping round.
    timeout.DecCounter(99);
    EXPECT_EQ(timeout.counter(), 0u);
    // Reset with true sets the counter to the full period rather than to 0.
    timeout.Reset(true);
    EXPECT_EQ(timeout.counter(), 20u);

    UERealtime clock;
    Time::Scale(2);
    clock.Start();
    // The rate appears only once more than half a second has passed: at 0.5 it is still 0, and at
    // 0.75 three frames give 3 / 0.75 = 4. It uses unscaled time, while the frame time below is
    // scaled by 2, giving 500 ms for 0.25 s.
    for (const float fps : {0, 0, 4}) {
        Time::Advance(0.25);
        clock.Update();
        EXPECT_EQ(clock.FPS(), fps);
    }
    EXPECT_EQ(clock.MilliDeltaTime(), 500);

    // A new start opens a new window.
    clock.Update();
    // The frame counted just before must be forgotten, otherwise the rate would be 2 / 0.6 instead
    // of 1 / 0.6.
    clock.Start();
    Time::Advance(0.6);
    clock.Update();
    EXPECT_FLOAT_EQ(clock.FPS(), 1 / 0.6f);
}

} // namespace
