#pragma once

#include "host/math/Color.h"

#include <string>
#include <string_view>

/// The symbols in square brackets that style a label's text: `[RRGGBB]` and `[RRGGBBAA]`, ended by `[-]`; `[b]`, `[i]`,
/// `[u]`, `[s]`, `[c]` (ignore the label's colour), `[sub]`, `[sup]` and `[url=target]`, each ended by its `[/...]`.
/// Anything else in brackets is ordinary text. Positions are byte offsets.
namespace Host::Markup {

enum class Tag { Color, Bold, Italic, Underline, Strike, IgnoreColor, Subscript, Superscript, Link };

struct Symbol {
    Tag tag = Tag::Color;
    bool closing = false;
    /// In bytes, brackets included. 0 when there is no symbol.
    size_t length = 0;
    Color color = Color::White();
    /// A link's target, which points into the parsed text.
    std::string_view target;

    explicit operator bool() const { return length > 0; }
};

/// The symbol that starts at `position`, if any.
Symbol ParseSymbol(std::string_view text, size_t position);

/// Removes the symbols in one pass, so that one which only forms by the removal stays.
std::string Strip(std::string_view text);

/// Reads six hexadecimal digits after an optional "[", and two more as alpha when two characters follow.
/// What is not a digit, or is missing, counts as 15.
Color ParseColor(std::string_view text);

} // namespace Host::Markup
