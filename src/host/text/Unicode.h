#pragma once

// Conversions between the Unicode forms. None fails: what is malformed becomes the replacement character.

#include <string>
#include <string_view>

namespace Host::Text {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;
/// The byte-order mark in UTF-8, with which some editors start a text file.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

/// `text` less a leading UTF-8 byte-order mark.
constexpr std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with(Utf8ByteOrderMark) ? text.substr(Utf8ByteOrderMark.size()) : text;
}

/// A Chinese character of the basic CJK block, U+4E00 to U+9FA5.
constexpr bool IsChineseCharacter(char32_t c) {
    return c >= 0x4E00 && c <= 0x9FA5;
}

/// Reads the code point at `position`, which must be inside the text, and moves `position` past it.
char32_t NextCodePoint(std::string_view utf8, size_t& position);
void AppendUtf8(std::string& utf8, char32_t codePoint);
bool IsValidUtf8(std::string_view bytes);

std::u16string ToUtf16(std::string_view utf8);
std::u32string ToUtf32(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
std::string ToUtf8(std::u32string_view utf32);

int Utf16Length(std::string_view utf8);
/// `start` and `count` are UTF-16 units and are clamped to the text. A negative `count` takes the rest.
std::string Utf16Substring(std::string_view utf8, int start, int count = -1);

} // namespace Host::Text
