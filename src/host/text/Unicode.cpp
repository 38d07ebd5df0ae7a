#include "host/text/Unicode.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace Host::Text {
namespace {

constexpr char32_t HighSurrogates = 0xD800;
constexpr char32_t LowSurrogates = 0xDC00;
constexpr char32_t SurrogatesEnd = 0xE000;
/// The first code point that takes two UTF-16 units.
constexpr char32_t FirstPaired = 0x10000;
constexpr char32_t LastCodePoint = 0x10FFFF;

bool IsScalar(char32_t c) {
    return c <= LastCodePoint && (c < HighSurrogates || c >= SurrogatesEnd);
}

int Utf8Size(char32_t c) {
    return 1 + (c >= 0x80) + (c >= 0x800) + (c >= FirstPaired);
}

std::optional<char32_t> Decode(std::string_view utf8, size_t& position) {
    const auto lead = static_cast<unsigned char>(utf8[position++]);
    const int size = std::countl_one(lead);
    if (size == 0)
        return lead;
    if (size == 1 || size > 4)
        return std::nullopt;
    char32_t codePoint = lead & 0x7F >> size;
    for (int i = 1; i < size; ++i) {
        if (position >= utf8.size() || (utf8[position] & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = codePoint << 6 | (utf8[position++] & 0x3F);
    }
    if (!IsScalar(codePoint) || Utf8Size(codePoint) != size)
        return std::nullopt;
    return codePoint;
}

} // namespace

char32_t NextCodePoint(std::string_view utf8, size_t& position) {
    return Decode(utf8, position).value_or(ReplacementCharacter);
}

void AppendUtf8(std::string& utf8, char32_t codePoint) {
    constexpr unsigned char leadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
    if (!IsScalar(codePoint))
        codePoint = ReplacementCharacter;
    const int following = Utf8Size(codePoint) - 1;
    utf8 += static_cast<char>(leadBits[following] | codePoint >> 6 * following);
    for (int i = following - 1; i >= 0; --i)
        utf8 += static_cast<char>(0x80 | (codePoint >> 6 * i & 0x3F));
}

bool IsValidUtf8(std::string_view bytes) {
    for (size_t position = 0; position < bytes.size();) {
        if (!Decode(bytes, position))
            return false;
    }
    return true;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string utf16;
    for (char32_t c : ToUtf32(utf8)) {
        if (c >= FirstPaired) {
            utf16 += static_cast<char16_t>(HighSurrogates + ((c - FirstPaired) >> 10));
            c = LowSurrogates + (c & 0x3FF);
        }
        utf16 += static_cast<char16_t>(c);
    }
    return utf16;
}

std::u32string ToUtf32(std::string_view utf8) {
    std::u32string utf32;
    for (size_t position = 0; position < utf8.size();)
        utf32 += NextCodePoint(utf8, position);
    return utf32;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string utf8;
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        const char32_t next = i + 1 < utf16.size() ? utf16[i + 1] : 0;
        if (c >= HighSurrogates && c < LowSurrogates && next >= LowSurrogates && next < SurrogatesEnd) {
            c = FirstPaired + ((c - HighSurrogates) << 10) + (next - LowSurrogates);
            ++i;
        }
        AppendUtf8(utf8, c);
    }
    return utf8;
}

std::string ToUtf8(std::u32string_view utf32) {
    std::string utf8;
    for (char32_t c : utf32)
        AppendUtf8(utf8, c);
    return utf8;
}

int Utf16Length(std::string_view utf8) {
    int length = 0;
    for (size_t position = 0; position < utf8.size();)
        length += NextCodePoint(utf8, position) >= FirstPaired ? 2 : 1;
    return length;
}

std::string Utf16Substring(std::string_view utf8, int start, int count) {
    const std::u16string utf16 = ToUtf16(utf8);
    const size_t first = std::min<size_t>(std::max(start, 0), utf16.size());
    return ToUtf8(utf16.substr(first, count < 0 ? std::u16string::npos : count));
}

} // namespace Host::Text
