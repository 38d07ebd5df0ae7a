/*
 * Recognises the bracketed symbols in label text. ParseSymbol examines one position and gives a
 * symbol of length 0 when none starts there; Strip calls it at each position it reaches, skipping
 * symbols and copying other bytes.
 */
#include "host/toolkit/text/Markup.h"

#include "host/text/Strings.h"

#include <algorithm>

namespace Host::Markup {
namespace {

constexpr std::string_view kLinkOpening = "[url=";
/// Of "[RRGGBBAA]", the longest symbol apart from links.
constexpr size_t kLongestSymbol = 10;

// With its brackets and slash a name must fit into kLongestSymbol, so it can have at most seven
// letters.
constexpr std::pair<std::string_view, Tag> kStyleNames[] = {
    {"b", Tag::Bold},        {"i", Tag::Italic},      {"u", Tag::Underline},     {"s", Tag::Strike},
    {"c", Tag::IgnoreColor}, {"sub", Tag::Subscript}, {"sup", Tag::Superscript},
};

Symbol ParseLink(std::string_view rest) {
    const size_t end = rest.find(']');
    if (end == std::string_view::npos)
        return {};
    // For "[url=abc]" the bracket is at 8, so the length is 9 and the target is the 3 bytes from
    // 5.
    return {.tag = Tag::Link, .length = end + 1, .target = rest.substr(kLinkOpening.size(), end - kLinkOpening.size())};
}

} // namespace

Symbol ParseSymbol(std::string_view text, size_t position) {
    if (position >= text.size() || text[position] != '[')
        return {};
    const std::string_view rest = text.substr(position);
    if (rest.starts_with(kLinkOpening))
        return ParseLink(rest);

    // The search is bounded, so a lone bracket does not cause a scan of the whole text.
    const size_t end = rest.substr(0, kLongestSymbol).find(']');
    if (end == std::string_view::npos)
        return {};
    const size_t length = end + 1;
    const std::string_view body = rest.substr(1, end - 1);
    if (body == "-")
        return {.tag = Tag::Color, .closing = true, .length = length};
    if (body == "/url")
        return {.tag = Tag::Link, .closing = true, .length = length};
    // ParseColor accepts anything, so the digits have to be checked here; otherwise ordinary words
    // of six letters would become colours.
    if ((body.size() == 6 || body.size() == 8) &&
        std::ranges::all_of(body, [](char c) { return Text::HexDigitValue(static_cast<unsigned char>(c)) >= 0; }))
        return {.tag = Tag::Color, .length = length, .color = ParseColor(body)};

    const bool closing = body.starts_with('/');
    for (const auto& [name, tag] : kStyleNames) {
        if (body.substr(closing ? 1 : 0) == name)
            return {.tag = tag, .closing = closing, .length = length};
    }
    return {};
}

std::string Strip(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t position = 0; position < text.size();) {
        // A symbol found has a length above 0, so the loop always advances. "[[b]b]" becomes
        // "[b]", which is not examined again.
        if (const Symbol symbol = ParseSymbol(text, position))
            position += symbol.length;
        else
            plain += text[position++];
    }
    return plain;
}

Color ParseColor(std::string_view text) {
    if (text.starts_with('['))
        text.remove_prefix(1);
    const auto digit = [&](size_t index) {
        const int value = index < text.size() ? Text::HexDigitValue(static_cast<unsigned char>(text[index])) : -1;
        return value < 0 ? 15 : value;
    };
    const auto channel = [&](size_t index) {
        // Two digits make 0 to 255, scaled to 0..1: "80" is 128, about 0.5.
        return static_cast<float>(digit(index) * 16 + digit(index + 1)) * (1.0f / 255);
    };
    // "FF80" gives full red, about half green, and full blue and alpha.
    return {channel(0), channel(2), channel(4), text.size() >= 8 ? channel(6) : 1};
}

} // namespace Host::Markup
