#include "host/text/Strings.h"

#include <algorithm>

#include "host/text/Unicode.h"

namespace Host::Text {
namespace {

constexpr size_t NotFound = std::string_view::npos;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// `find(start)` answers where the next separator begins.
template <class Find>
std::vector<std::string> SplitWith(std::string_view text, size_t separatorSize, EmptyPieces empty, Find find) {
    std::vector<std::string> pieces;
    for (size_t start = 0;;) {
        const size_t end = find(start);
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty() || empty == EmptyPieces::Keep)
            pieces.emplace_back(piece);
        if (end == NotFound)
            return pieces;
        start = end + separatorSize;
    }
}

std::string Padding(std::string_view text, int width, char padding) {
    const int length = Utf16Length(text);
    return std::string(width > length ? width - length : 0, padding);
}

} // namespace

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    return SplitWith(text, separator.size(), empty,
                     [&](size_t start) { return separator.empty() ? NotFound : text.find(separator, start); });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyPieces empty) {
    return SplitWith(text, 1, empty, [&](size_t start) { return text.find_first_of(separators, start); });
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines = SplitAny(Replace(text, "\r\n", "\n"), "\r\n");
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimStart(TrimEnd(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    const size_t last = text.find_last_not_of(characters);
    return std::string(text.substr(0, last == NotFound ? 0 : last + 1));
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(WhiteSpace) == NotFound;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::string Replace(std::string_view text, char from, char to) {
    std::string result(text);
    std::replace(result.begin(), result.end(), from, to);
    return result;
}

std::string PadLeft(std::string_view text, int width, char padding) {
    return Padding(text, width, padding).append(text);
}

std::string PadRight(std::string_view text, int width, char padding) {
    return std::string(text) + Padding(text, width, padding);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), Upper);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return Contains(ToLower(text), ToLower(part));
}

std::string ToHex(const void* bytes, size_t count) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char byte = static_cast<const unsigned char*>(bytes)[i];
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

} // namespace Host::Text
