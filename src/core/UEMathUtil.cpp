/*
 * Implements the scalar, fixed-point, vector, direction and random helpers. Packed directions are
 * made with `atan2` and `acos`, and unpacked through one table of cosines and sines that is built
 * on first use and never changed afterwards. Both sides must agree on 256 steps to the turn. The
 * two random functions scale the same 15-bit draw to different ranges.
 */
#include "core/UEMathUtil.h"

#include "host/math/Random.h"
#include "host/system/Screen.h"
#include "host/text/Strings.h"

namespace RUDavado {
namespace {

constexpr int DirectionSteps = 256;
constexpr int64_t MillisecondsPerHour = 3'600'000;

// Removes the residue of inexact angles, so that the cosine of a quarter turn, about 6e-17,
// becomes 0.
float RoundToSixDecimals(double value) {
    // Adding zero turns a negative zero into a plain one.
    return static_cast<float>(std::nearbyint(value * 1e6) / 1e6) + 0.0f;
}

struct DirectionTables {
    std::array<float, DirectionSteps> _cos;
    std::array<float, DirectionSteps> _sin;
};

const DirectionTables& Directions() {
    // A local static is initialised once, even if several threads arrive here first.
    static const DirectionTables tables = [] {
        DirectionTables made;
        for (int step = 0; step < DirectionSteps; ++step) {
            const double angle = step * 2 * std::numbers::pi / DirectionSteps;
            made._cos[step] = RoundToSixDecimals(std::cos(angle));
            made._sin[step] = RoundToSixDecimals(std::sin(angle));
        }
        return made;
    }();
    return tables;
}

/// 0 to 32767: the low bits of a float drawn from the whole 32-bit range.
float Draw15Bits() {
    // The conversion goes to 64 bits because the upper bound, 2^32, would not fit into 32.
    return static_cast<float>(Math::Truncate<uint64_t>(Random::Range(0.0f, 4294967296.0f)) & 0x7FFF);
}

} // namespace

bool UEMathUtil::FloatEqual(float f0, float f1) {
    // The tolerance does not grow with the values, and equality does not carry over: 0 equals
    // 0.008 and 0.008 equals 0.016, but 0 does not equal 0.016.
    return static_cast<double>(std::abs(f0 - f1)) <= 0.01;
}

bool UEMathUtil::FloatEqual(float f0, float f1, float epsilon) {
    // The sign of `epsilon` does not matter, but with 0 not even identical values are equal.
    return std::abs(f0 - f1) < std::abs(epsilon);
}

bool UEMathUtil::IsIntegerValue(float f) {
    return static_cast<double>(std::abs(f - std::trunc(f))) < 0.001;
}

int UEMathUtil::Ceil(float f) {
    // 2.0005 gives 2 instead of 3, while 2.5 gives 3.
    return IsIntegerValue(f) ? Math::ToInt(f) : Math::CeilToInt(f);
}

int UEMathUtil::Floor(float f) {
    // The snap matters below zero: -2.0005 gives -2 instead of -3.
    return IsIntegerValue(f) ? Math::ToInt(f) : Math::FloorToInt(f);
}

float UEMathUtil::DegreeToRadian(float degree) {
    return degree * 0.017453292f;
}

float UEMathUtil::RadianToDegree(float radian) {
    return radian * 57.29578f;
}

int UEMathUtil::ConvertToInt32(float num) {
    return Math::ToInt(num * 10000);
}

float UEMathUtil::ConvertToFloat(int num) {
    return static_cast<float>(num) * 0.0001f;
}

int UEMathUtil::FloatToFix16(float x) {
    return Math::ToInt(x * 65536 + 0.5f);
}

float UEMathUtil::Fix16ToFloat(int x) {
    return static_cast<float>(x) / 65536;
}

int16_t UEMathUtil::FloatToFix8(float x) {
    // 1.5 becomes 384. Sixteen bits hold values from -128 to just under 128.
    return static_cast<int16_t>(Math::ToInt(x * 256 + 0.5f));
}

float UEMathUtil::Fix8ToFloat(int16_t x) {
    return static_cast<float>(x) / 256;
}

float UEMathUtil::LinearInterpolate(float a, float b, float k) {
    return b * k + (1 - k) * a;
}

int UEMathUtil::HexChar2Int(char16_t c) {
    return Math::Max(Text::HexDigitValue(c), 0);
}

int64_t UEMathUtil::DateToMillisecond(int date) {
    // The constant makes this a 64-bit product; 25 days are 2,160,000,000 ms, too many for an
    // `int`.
    return date * (24 * MillisecondsPerHour);
}

int UEMathUtil::MillisecondToHour(int64_t millisecond) {
    return static_cast<int>(millisecond / MillisecondsPerHour);
}

void UEMathUtil::Clamp(InOut<float> val, float min, float max) {
    val = Math::Clamp(val, min, max);
}

float UEMathUtil::Magnitude(const Vector3& vec) {
    return vec.Magnitude();
}

float UEMathUtil::SqrMagnitude(const Vector3& vec) {
    return vec.SqrMagnitude();
}

float UEMathUtil::MagnitudeH(const Vector3& vec) {
    return vec.XZ().Magnitude();
}

float UEMathUtil::SqrMagnitudeH(const Vector3& vec) {
    return vec.XZ().SqrMagnitude();
}

float UEMathUtil::Normalize(InOut<Vector3> vec) {
    const float length = Magnitude(vec);
    // A zero vector stays as it is, and the answer is 0.
    if (length > 0)
        vec /= length;
    return length;
}

void UEMathUtil::Snap(InOut<Vector3> vec) {
    for (int axis = 0; axis < 3; ++axis) {
        const float component = vec[axis];
        // Meant for vectors of about unit length: the first axis past the threshold wins, so (3,
        // 4, 0) would become (1, 0, 0).
        if (std::abs(component) > 0.99999f) {
            vec = Vector3::Zero();
            vec[axis] = Math::Sign(component);
            return;
        }
    }
}

float UEMathUtil::MaxMumber(const Vector3& vec) {
    return std::max({vec.x, vec.y, vec.z});
}

float UEMathUtil::MinMumber(const Vector3& vec) {
    return std::min({vec.x, vec.y, vec.z});
}

Vector3 UEMathUtil::LinearInterpolate(const Vector3& a, const Vector3& b, float k) {
    return b * k + a * (1 - k);
}

Vector3 UEMathUtil::MousePosToGUIPos(const Vector3& pos) {
    return Vector3(ScreenPosToGUI(pos.XY()), pos.z);
}

Vector2 UEMathUtil::ScreenPosToGUI(const Vector2& pos) {
    return {pos.x, static_cast<float>(Screen::Height()) - pos.y};
}

Vector2 UEMathUtil::GUIPosToScreen(const Vector2& pos) {
    // The flip is its own inverse: at height 1080, y 100 becomes 980 and 980 becomes 100.
    return ScreenPosToGUI(pos);
}

uint8_t UEMathUtil::CompressDirH(float x, float z) {
    // Directions along z get exactly 64 or 192, whatever the rounding of the product below.
    if (std::abs(x) < FLOAT_EPSILON)
        return z > 0 ? DirectionSteps / 4 : DirectionSteps * 3 / 4;
    const float steps = std::atan2(z, x) * _invInter;
    // (1, -0.5) gives about -18.9 steps, hence 237. A tiny negative angle can round up to 256,
    // which the narrowing turns into 0, the same direction.
    return static_cast<uint8_t>(Math::ToInt(steps < 0 ? steps + DirectionSteps : steps));
}

Vector3 UEMathUtil::DecompressDirH(uint8_t byDir) {
    return {Directions()._cos[byDir], 0, Directions()._sin[byDir]};
}

uint16_t UEMathUtil::CompressDir(const Vector3& dir) {
    constexpr uint16_t straightDown = 0x8000;
    // Near the poles the heading means nothing, so the low byte is 0. This also catches a y
    // slightly beyond 1, for which `acos` would give NaN.
    if (1 - std::abs(dir.y) < FLOAT_EPSILON)
        return dir.y < 0 ? straightDown : 0;
    const int fromUp = Math::ToInt(std::acos(dir.y) * _invInter);
    // (0.8, 0.6, 0) lies 37.78 steps from +y with heading 0, and packs to 0x2500.
    return static_cast<uint16_t>(fromUp << 8 | CompressDirH(dir.x, dir.z));
}

Vector3 UEMathUtil::DecompressDir(uint16_t sdir) {
    const auto& [cos, sin] = Directions();
    const int around = sdir & 0xFF;
    const int fromUp = sdir >> 8;
    // The sine is exactly 0 at steps 0 and 128, so the poles unpack to (0, 1, 0) and (0, -1, 0).
    return {cos[around] * sin[fromUp], cos[fromUp], sin[around] * sin[fromUp]};
}

float UEMathUtil::Vector3ToDir(const Vector3& dir) {
    return RadianToDegree(std::atan2(dir.z, dir.x));
}

Vector3 UEMathUtil::DirToVector3(float angle) {
    const float radians = DegreeToRadian(angle);
    return {RoundToSixDecimals(std::cos(radians)), 0, RoundToSixDecimals(std::sin(radians))};
}

float UEMathUtil::SymmetricRandom() {
    // Draws of 0 and 32767 give -1 and about 0.99994.
    return Draw15Bits() / 16384 - 1;
}

float UEMathUtil::UnitRandom() {
    return Draw15Bits() / 32768;
}

} // namespace RUDavado
