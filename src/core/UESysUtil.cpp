/*
 * Converts times and key codes, makes GUIDs and MD5 digests, normalizes text, compares vectors and
 * draws debug boxes. The functions share one piece of state, `isDebug`, which the debugger breaks,
 * assertions and debug drawing check on entry. Where there are variants, one does the work: the
 * text digest wraps its bytes in a stream for the stream digest, and the dimension drawing hands a
 * box and a translation to the bounds drawing.
 */
#include "core/UESysUtil.h"

#include "core/UEGameObjectUtil.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/render/DebugLine.h"
#include "host/stream/ArrayStream.h"
#include "host/system/CallStack.h"
#include "host/text/DateTime.h"
#include "host/text/Text.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace RUDavado {

void UESysUtil::DebugBreak() {
    if (isDebug)
        BreakIntoDebugger();
}

void UESysUtil::Assert(bool val, const std::string& msg) {
    if (!isDebug || val)
        return;
    Log::Message("assert failed:\n" + msg);
    BreakIntoDebugger();
}

std::string UESysUtil::CreateGUID() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw Error("the system has no random bytes for a GUID");
    // The version and variant bits of a random GUID (RFC 4122).
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    // Only the top two bits are replaced, so the 17th digit is 8, 9, a or b, while the 13th is 4.
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    return Text::ToHex(bytes, sizeof bytes);
}

std::string UESysUtil::GetMD5Str(const std::string& str) {
    Bytes ascii;
    for (const char16_t unit : Text::ToUtf16(str))
        ascii.Add(unit < 0x80 ? static_cast<uint8_t>(unit) : '?');
    return GetMD5Str(*New<ArrayStream>(std::move(ascii)));
}

std::string UESysUtil::GetMD5Str(ByteStream& stream) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md5(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    bool hashed = md5 && EVP_DigestInit_ex(md5.get(), EVP_md5(), nullptr);
    uint8_t block[16 * 1024];
    // A failed step clears `hashed`, which ends the loop and leads to the throw below. An empty
    // stream skips the loop and yields the digest of no bytes.
    for (size_t count = 0; hashed && (count = stream.Read(block)) > 0;)
        hashed = EVP_DigestUpdate(md5.get(), block, count);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!hashed || !EVP_DigestFinal_ex(md5.get(), digest, &size))
        throw Error("the stream could not be hashed");
    return Text::ToHex(digest, size);
}

int UESysUtil::MilliSecToFps(int64_t time) {
    // Narrowed before the zero test, so that the value tested is the divisor used. 16 gives 62,
    // and 2000 gives 0.
    const auto milliseconds = static_cast<int>(time);
    return milliseconds == 0 ? 0 : 1000 / milliseconds;
}

int64_t UESysUtil::FpsToMilliSec(int fps) {
    // Truncation makes the round trip inexact: 60 gives 16, which converts back to 62.
    return fps == 0 ? 0 : 1000 / fps;
}

int64_t UESysUtil::TickToMilliSec(int64_t tick) {
    return tick / DateTime::TicksPerMillisecond;
}

int64_t UESysUtil::MilliSecToTick(int64_t time) {
    return time * DateTime::TicksPerMillisecond;
}

float UESysUtil::MilliSecToSec(int64_t ms) {
    return static_cast<float>(ms) / 1000;
}

int64_t UESysUtil::SecToMilliSec(float s) {
    return Math::Truncate<int64_t>(s * 1000);
}

std::string UESysUtil::GetAddr(const std::string& ip, int port) {
    return fmt::format("{}:{}", ip, port);
}

Key UESysUtil::TransKeyToKeyCode(int key) {
    return static_cast<Key>(key);
}

int UESysUtil::TransKeyCodeToKey(Key code) {
    return static_cast<int>(code);
}

std::string UESysUtil::GetPureStr(const std::string& txt) {
    // Trimming comes before the split, so outer blanks leave no "_": " Ab-C d " becomes "ab_c_d".
    return Text::Join(Text::SplitAny(Text::Trim(Text::ToLower(txt)), "\t -"), "_");
}

bool UESysUtil::StrPureEqual(const std::string& txt1, const std::string& txt2) {
    return GetPureStr(txt1) == GetPureStr(txt2);
}

bool UESysUtil::DetectEnterKeyInStr(const std::string& str) {
    return str.ends_with('\n');
}

std::string UESysUtil::RmEnterKeyInStr(const std::string& str) {
    // Takes off the whole run of trailing CR and LF characters, so "a\r\n\n" becomes "a".
    return Text::TrimEnd(str, "\r\n");
}

bool UESysUtil::IsEqualXZ(const Vector3& v1, const Vector3& v2) {
    return UEMathUtil::FloatEqual(v1.x, v2.x) && UEMathUtil::FloatEqual(v1.z, v2.z);
}

bool UESysUtil::IsEqual(const Vector3& v1, const Vector3& v2) {
    return IsEqualXZ(v1, v2) && UEMathUtil::FloatEqual(v1.y, v2.y);
}

bool UESysUtil::RaycastPlane(const Ray& ray, const Plane& plane, Out<Vector3> pos) {
    float distance = 0;
    const bool hit = plane.Raycast(ray, distance);
    pos = hit ? ray.GetPoint(distance) : Vector3::Zero();
    return hit;
}

bool UESysUtil::RaycastPlane(const Vector3& from, const Vector3& dir, const Plane& plane, Out<Vector3> pos) {
    return RaycastPlane(Ray(from, dir), plane, pos);
}

Vector3 UESysUtil::MakeOrientation(const Vector3& target, const Vector3& from) {
    // The height is dropped before normalizing, which keeps the result at unit length: a
    // difference of (3, 9, 4) gives (0.6, 0, 0.8).
    return (target - from).WithY(0).Normalized();
}

Handle<SceneObject> UESysUtil::CreateEmptyGameObj(const std::string& name) {
    const Handle<SceneObject> object = UEGameObjectUtil::NewGameObject();
    object->Name(name);
    UEGameObjectUtil::DontDestroyOnLoad(object);
    return object;
}

void UESysUtil::DrawDebugDimension(const Vector3& dim, UEMathUtil::BoundOriginType origin, const Vector3& pos,
                                   const Color& col) {
    if (isDebug)
        DrawDebugBounds(UEMathUtil::DimensionToBound(dim, origin), Matrix4x4::Translate(pos), col);
}

void UESysUtil::DrawDebugBounds(const Bounds& bound, const Matrix4x4& mtx, const Color& col) {
    if (!isDebug)
        return;
    const Vector3 low = bound.Min();
    const Vector3 high = bound.Max();
    // The corners go round the box in order, so that neighbours share an edge. The second
    // component of each holds a z value.
    const Vector2 footprint[] = {{low.x, low.z}, {high.x, low.z}, {high.x, high.z}, {low.x, high.z}};
    const auto corner = [&](int index, float y) {
        // The remainder closes the ring: for the fourth edge, index 4 is corner 0 again.
        return mtx.MultiplyPoint({footprint[index % 4].x, y, footprint[index % 4].y});
    };
    for (const float y : {low.y, high.y}) {
        for (int i = 0; i < 4; ++i)
            DrawDebugLine(corner(i, y), corner(i + 1, y), col);
    }
    // The two rings above drew eight edges; these four uprights join them.
    for (int i = 0; i < 4; ++i)
        DrawDebugLine(corner(i, low.y), corner(i, high.y), col);
}

} // namespace RUDavado
