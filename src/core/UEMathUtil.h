#pragma once

#include "core/Prelude.h"
#include "host/math/Math.h"

namespace Host {
class Texture;
}

namespace RUDavado {

struct AABB;

/// The engine layer's own arithmetic: its tolerances, packed forms and text forms. Stored files and collision results
/// depend on the exact rounding. Any thread may use the helpers that touch no scene object or texture.
class UEMathUtil {
public:
    /// Where a box made from a size stands relative to the origin.
    enum class BoundOriginType { BOT_CENTER = 0, BOT_BOTTOM_CENTER = 1, BOT_LEFT_BOTTOM = 2 };

    static constexpr float INVALID_POSVALUE = 9000000;
    static constexpr float FLOAT_EPSILON = 0.00001f;
    static constexpr float GRAVITY = 9.81f;
    static constexpr int MASK_PIXEL_ARR_LEN_DEFAULT = 1024;
    /// A position that is not set.
    static constexpr Vector3 INVALID_VECTOR3{INVALID_POSVALUE, INVALID_POSVALUE, INVALID_POSVALUE};

    // Scalars

    /// At most 0.01 apart.
    static bool FloatEqual(float f0, float f1);
    /// Strictly less than `epsilon` apart.
    static bool FloatEqual(float f0, float f1, float epsilon);
    /// Less than 0.001 beyond a whole number, seen from zero. `Ceil` and `Floor` snap such values to it.
    static bool IsIntegerValue(float f);
    static int Ceil(float f);
    static int Floor(float f);
    static float DegreeToRadian(float degree);
    static float RadianToDegree(float radian);
    /// To and from ten-thousandths.
    static int ConvertToInt32(float num);
    static float ConvertToFloat(int num);
    /// To and from 16.16 fixed point.
    static int FloatToFix16(float x);
    static float Fix16ToFloat(int x);
    /// To and from 8.8 fixed point.
    static int16_t FloatToFix8(float x);
    static float Fix8ToFloat(int16_t x);
    /// `k` is not clamped.
    static float LinearInterpolate(float a, float b, float k);
    /// 0 for a character that is no hexadecimal digit.
    static int HexChar2Int(char16_t c);
    /// `date` is a number of days.
    static int64_t DateToMillisecond(int date);
    static int MillisecondToHour(int64_t millisecond);

    // Clamps, in place. The templates count NaN as below every number; the float `Clamp` leaves it alone.

    static void Clamp(InOut<float> val, float min, float max);
    template <class T>
    static void Clamp(T& val, T min, T max) {
        if (IsBelow(val, min))
            val = min;
        else
            ClampRoof(val, max);
    }
    template <class T>
    static void ClampFloor(T& val, std::type_identity_t<T> min) {
        if (IsBelow(val, min))
            val = min;
    }
    template <class T>
    static void ClampRoof(T& val, std::type_identity_t<T> max) {
        if (IsBelow(max, val))
            val = max;
    }

    // Vectors. The `H` forms ignore the height.

    static float Magnitude(const Vector3& vec);
    static float SqrMagnitude(const Vector3& vec);
    static float MagnitudeH(const Vector3& vec);
    static float SqrMagnitudeH(const Vector3& vec);
    /// Answers the length before. Unlike `Vector3::Normalize`, this normalises however short the vector is.
    static float Normalize(InOut<Vector3> vec);
    /// Makes a vector that lies almost along an axis lie exactly along it.
    static void Snap(InOut<Vector3> vec);
    static float MaxMumber(const Vector3& vec);
    static float MinMumber(const Vector3& vec);
    static Vector3 LinearInterpolate(const Vector3& a, const Vector3& b, float k);
    /// Screen positions start at the bottom, GUI positions at the top.
    static Vector3 MousePosToGUIPos(const Vector3& pos);
    static Vector2 ScreenPosToGUI(const Vector2& pos);
    static Vector2 GUIPosToScreen(const Vector2& pos);

    // Directions. Angles in the ground plane count from +x towards +z.

    /// To and from 256ths of a turn, truncated. The zero vector packs to 192.
    static uint8_t CompressDirH(float x, float z);
    static Vector3 DecompressDirH(uint8_t byDir);
    /// The low byte is that of `CompressDirH`, the high byte the angle from +y. `dir` has unit length.
    static uint16_t CompressDir(const Vector3& dir);
    static Vector3 DecompressDir(uint16_t sdir);
    /// To and from degrees in -180..180.
    static float Vector3ToDir(const Vector3& dir);
    static Vector3 DirToVector3(float angle);

    // Boxes

    static Bounds DimensionToBound(const Vector3& dim, BoundOriginType type);
    static bool RaycastBound(const Ray& ray, const Bounds& bound);
    static bool RaycastBound(const Ray& ray, const Bounds& bound, Out<float> distance);
    /// Boxes that only touch intersect.
    static bool BoundIntersect(const Bounds& bound0, const Bounds& bound1);
    /// Boxes that only touch do not intersect. A miss leaves `intersectBounds` alone.
    static bool BoundIntersect(const Bounds& bound0, const Bounds& bound1, InOut<Bounds> intersectBounds);
    static bool BoundContainsPoint(const Bounds& bound, const Vector3& pos);
    static bool Bound0ContainsBound1(const Bounds& bound0, const Bounds& bound1);
    /// The least box around the mapped corners; `bd` itself without a transform.
    static Bounds TransformBounds(const Handle<Transform>& tm, const Bounds& bd);
    static Bounds InverseTransformBounds(const Handle<Transform>& tm, const Bounds& bd);
    static Bounds TransformBounds(const Matrix4x4& tm, const Bounds& bd);
    /// True when the box is flat along some axis.
    static bool IsAABBInvalide(const AABB& aabb);
    /// Flat, by `FloatEqual`, along any axis.
    static bool IsBoundsInvalide(const Bounds& bd);

    // Texts: "1,2.5,-3" for vectors and quaternions, "(1,1,1,1)" for colours. The readers ignore further parts, and
    // throw when there are too few or one is no number.

    static std::string Vector3ToString(const Vector3& vec);
    static std::string Vector2ToString(const Vector2& vec);
    static std::string QuatToString(const Quaternion& quat);
    static std::string ColorToString(const Color& col);
    static Vector3 ToVector3(const std::optional<std::string>& str, char separator = ',');
    static Vector2 ToVector2(const std::optional<std::string>& str, char separator = ',');
    static Quaternion ToQuaternion(const std::optional<std::string>& str);
    static Color StringToColor(const std::string& value);
    /// Keeps characters until they weigh `MaxBytes`, and always the first. A Chinese character weighs 2.
    static std::string LimitStringByByte(const std::string& src, int MaxBytes);
    /// The leading digits, or the limit that they pass. Throws when there are none or they exceed 32 bits.
    static std::string LimitNumberString(const std::string& src, int MinNum, int MaxNum);

    // Crossings in the plane. The point is (0, 0) where there is none.

    /// Ends count. Segments that are shorter than 0.1 or nearly parallel never cross.
    static bool CrossPoint(const Vector2& p0, const Vector2& p1, const Vector2& q0, const Vector2& q1, Out<Vector2> c);
    /// The crossing with the quadrilateral r0..r3 that lies nearest to `p0`.
    static bool GetNearestCrossPoint(const Vector2& p0, const Vector2& p1, const Vector2& r0, const Vector2& r1,
                                     const Vector2& r2, const Vector2& r3, Out<Vector2> pos);
    /// The same for a rectangle.
    static bool GetNearestCrossPoint(const Vector2& src, const Vector2& dst, const Vector2& min, const Vector2& max,
                                     Out<Vector2> cross);
    /// -1 when the lines P1-P2 and P3-P4 are parallel. Otherwise sets the point where they meet, and answers 1 when it
    /// lies inside both segments, away from their ends, and 0 when not.
    static int UE_2DIntersectSS(InOut<float> Px, InOut<float> Py, float P1x, float P1y, float P2x, float P2y, float P3x,
                                float P3y, float P4x, float P4y);

    /// In [-1, 1).
    static float SymmetricRandom();
    /// In [0, 1).
    static float UnitRandom();

    /// Fills `tex` with a clock wipe: `colMask` over `angle` degrees from the top, turning right. Main thread only.
    static void CalMaskTex(const Ref<Texture>& tex, const Color& colMask, const Color& colNoMask, float angle);

private:
    /// Direction steps per radian: 256 to the turn.
    static constexpr float _invInter = 40.743664f;

    template <class T>
    static bool IsBelow(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(a))
                return !std::isnan(b);
        }
        return a < b;
    }
};

} // namespace RUDavado
