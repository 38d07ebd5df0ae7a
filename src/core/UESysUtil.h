#pragma once

#include "core/UEMathUtil.h"
#include "host/input/Key.h"

namespace Host {
class ByteStream;
}

namespace RUDavado {

/// Small helpers for time, text, digests and debugging. Any thread may use those that make or draw nothing.
class UESysUtil {
public:
    /// Switches `DebugBreak`, `Assert` and the debug drawing on.
    static inline bool isDebug = true;

    static void DebugBreak();
    /// Reports a failure to the host's console, not to the log. The caller always goes on.
    static void Assert(bool val, const std::string& msg = "");

    /// 32 lower-case hexadecimal digits.
    static std::string CreateGUID();
    /// Hashes the text as ASCII: every other UTF-16 unit counts as "?".
    static std::string GetMD5Str(const std::string& str);
    /// Hashes from the current position to the end. Throws when the stream cannot be read.
    static std::string GetMD5Str(ByteStream& stream);

    // A tick is 100 ns. Divisions truncate, and a divisor of 0 gives 0.
    static int MilliSecToFps(int64_t time);
    static int64_t FpsToMilliSec(int fps);
    static int64_t TickToMilliSec(int64_t tick);
    static int64_t MilliSecToTick(int64_t time);
    static float MilliSecToSec(int64_t ms);
    static int64_t SecToMilliSec(float s);

    static std::string GetAddr(const std::string& ip, int port);
    static Key TransKeyToKeyCode(int key);
    static int TransKeyCodeToKey(Key code);
    /// Lower case, trimmed, with "_" for every tab, space and "-".
    static std::string GetPureStr(const std::string& txt);
    static bool StrPureEqual(const std::string& txt1, const std::string& txt2);
    /// Whether the text ends with a line feed.
    static bool DetectEnterKeyInStr(const std::string& str);
    /// Drops the line breaks at the end.
    static std::string RmEnterKeyInStr(const std::string& str);

    /// By `UEMathUtil::FloatEqual`.
    static bool IsEqualXZ(const Vector3& v1, const Vector3& v2);
    static bool IsEqual(const Vector3& v1, const Vector3& v2);
    /// `pos` is zero on a miss.
    static bool RaycastPlane(const Ray& ray, const Plane& plane, Out<Vector3> pos);
    static bool RaycastPlane(const Vector3& from, const Vector3& dir, const Plane& plane, Out<Vector3> pos);
    /// The horizontal unit direction, or zero when one point is above the other.
    static Vector3 MakeOrientation(const Vector3& target, const Vector3& from);

    /// The object survives level loads.
    static Handle<SceneObject> CreateEmptyGameObj(const std::string& name);
    /// These draw a box's twelve edges for one frame.
    static void DrawDebugDimension(const Vector3& dim, UEMathUtil::BoundOriginType origin, const Vector3& pos,
                                   const Color& col);
    static void DrawDebugBounds(const Bounds& bound, const Matrix4x4& mtx, const Color& col);
};

} // namespace RUDavado
