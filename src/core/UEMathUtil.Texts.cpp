/*
 * Turns vectors, quaternions and colours into text and back, and shortens or limits typed text.
 * The vector and quaternion readers go through `ReadVector`, which reports a malformed text and
 * then lets `ParseComponents` decide whether it is still usable. Colours skip that report, because
 * their brackets have to come off first.
 */
#include "core/UEMathUtil.h"

#include "core/UESysUtil.h"
#include "host/text/Text.h"

namespace RUDavado {
namespace {

/// Parses the first `count` parts, at most four.
Vector4 ParseComponents(const std::vector<std::string>& parts, size_t count) {
    if (parts.size() < count)
        throw Error(fmt::format("expected {} numbers but found {}", count, parts.size()));
    Vector4 components;
    for (size_t i = 0; i < count; ++i) {
        const std::optional<float> number = Text::ParseFloat(parts[i]);
        if (!number)
            throw Error(fmt::format("\"{}\" is not a number", parts[i]));
        components[static_cast<int>(i)] = *number;
    }
    return components;
}

Vector4 ReadVector(const std::optional<std::string>& text, char separator, size_t count, std::string_view kind) {
    if (!text) {
        UESysUtil::Assert(false, fmt::format("null str to {}", kind));
        ThrowEmptyReference();
    }
    const std::vector<std::string> parts = Text::Split(*text, separator);
    // Any wrong count is reported here, but only too few parts make the parsing throw: "1,2,3,4"
    // read as a Vector3 still yields (1, 2, 3).
    UESysUtil::Assert(parts.size() == count, fmt::format("bad format str \"{}\" to {}", *text, kind));
    return ParseComponents(parts, count);
}

} // namespace

std::string UEMathUtil::Vector3ToString(const Vector3& vec) {
    return Text::Format("{0},{1},{2}", {vec.x, vec.y, vec.z});
}

std::string UEMathUtil::Vector2ToString(const Vector2& vec) {
    return Text::Format("{0},{1}", {vec.x, vec.y});
}

std::string UEMathUtil::QuatToString(const Quaternion& quat) {
    return Text::Format("{0},{1},{2},{3}", {quat.x, quat.y, quat.z, quat.w});
}

std::string UEMathUtil::ColorToString(const Color& col) {
    return Text::Format("({0},{1},{2},{3})", {col.r, col.g, col.b, col.a});
}

Vector3 UEMathUtil::ToVector3(const std::optional<std::string>& str, char separator) {
    return ReadVector(str, separator, 3, "vector3").XYZ();
}

Vector2 UEMathUtil::ToVector2(const std::optional<std::string>& str, char separator) {
    return ReadVector(str, separator, 2, "vector2").XY();
}

Quaternion UEMathUtil::ToQuaternion(const std::optional<std::string>& str) {
    const auto [x, y, z, w] = ReadVector(str, ',', 4, "quaternion");
    return {x, y, z, w};
}

Color UEMathUtil::StringToColor(const std::string& value) {
    const int length = Text::Utf16Length(value);
    if (length < 2)
        throw Error(fmt::format("\"{}\" is not a colour", value));
    // Drops the first and last character whatever they are, so "(1,0,0,1)" is parsed as "1,0,0,1".
    // The length check above keeps the substring length from going negative.
    return Color(ParseComponents(Text::Split(Text::Utf16Substring(value, 1, length - 2), ','), 4));
}

std::string UEMathUtil::LimitStringByByte(const std::string& src, int MaxBytes) {
    if (src.empty() || src == " ")
        return {};
    size_t kept = 0;
    int weight = 0;
    // The limit is tested after a character has been added, so the first one stays even for a
    // limit of 0, and a wide last one may overshoot: one Latin letter and two Chinese characters,
    // limited to 2, keep the letter and one Chinese character, weighing 3.
    do {
        // A character of two UTF-16 units weighs one for each, and is never cut in half.
        const char32_t c = Text::NextCodePoint(src, kept);
        weight += Text::IsChineseCharacter(c) || c > 0xFFFF ? 2 : 1;
    } while (weight < MaxBytes && kept < src.size());
    return src.substr(0, kept);
}

std::string UEMathUtil::LimitNumberString(const std::string& src, int MinNum, int MaxNum) {
    if (src.empty() || src == " ")
        return {};
    // A minus sign is no digit, so "-5" leaves nothing to parse and throws.
    const std::string digits = src.substr(0, src.find_first_not_of("0123456789"));
    const std::optional<int> number = Text::ParseInt(digits);
    if (!number)
        throw Error(fmt::format("\"{}\" does not start with a 32-bit number", src));
    // The upper limit is applied last and wins if the limits are reversed.
    const int limited = std::min(std::max(*number, MinNum), MaxNum);
    // A number within the limits keeps its spelling: for 0..100, "007" stays "007", while "250px"
    // becomes "100".
    return *number >= MinNum && *number <= MaxNum ? digits : Text::ToString(limited);
}

} // namespace RUDavado
