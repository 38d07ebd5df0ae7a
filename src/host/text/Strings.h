#pragma once

// Everyday operations on UTF-8 text. Case and character sets are ASCII; other bytes pass through unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace Host::Text {

inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
/// The value of a hexadecimal digit in either case, or -1 for anything else.
constexpr int HexDigitValue(char32_t c) {
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a') + 10;
    return c >= 'A' && c <= 'F' ? static_cast<int>(c - 'A') + 10 : -1;
}
constexpr bool IsSpace(char c) {
    return WhiteSpace.find(c) != std::string_view::npos;
}

enum class EmptyPieces { Keep, Drop };

/// With `Keep`, n separators always give n + 1 pieces, so an empty text gives one.
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
/// The separator is the whole of `separator`.
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);
/// Each character of `separators` separates.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  EmptyPieces empty = EmptyPieces::Keep);
/// Lines end with LF, CR or CR LF; a line end at the very end starts no further line.
std::vector<std::string> SplitLines(std::string_view text);

template <class Range = std::vector<std::string>>
std::string Join(const Range& pieces, std::string_view separator) {
    std::string text;
    std::string_view gap;
    for (const auto& piece : pieces) {
        text += gap;
        text += piece;
        gap = separator;
    }
    return text;
}

std::string Trim(std::string_view text, std::string_view characters = WhiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = WhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = WhiteSpace);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

/// Replaces every occurrence, from left to right. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string Replace(std::string_view text, char from, char to);
/// The width is in UTF-16 units.
std::string PadLeft(std::string_view text, int width, char padding = ' ');
std::string PadRight(std::string_view text, int width, char padding = ' ');

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
constexpr bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
constexpr bool Contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

/// Two lower-case digits for each byte.
std::string ToHex(const void* bytes, size_t count);

} // namespace Host::Text
