/*
 * Handles the bracketed markup in dialog texts: collects or strips symbols, converts colors, finds
 * links, and picks the wording meant for one game. Recognizing symbols and parsing colors is left
 * to Markup, while links are found here by plain search for their opening and closing marks. Only
 * the choice of wording keeps state, a cache that is filled on demand.
 */
#include "ui/dialog/UEUITools.h"
#include "host/text/Strings.h"
#include "host/toolkit/text/Markup.h"

#include <fmt/format.h>

#include <map>

namespace UEDialog {

namespace {

constexpr std::string_view kLinkStart = "[url=";
constexpr std::string_view kLinkEnd = "[/url]";
constexpr std::string_view kVariantsMark = "##";
constexpr std::string_view kDefaultMark = "DEFAULT:";
constexpr size_t kNone = std::string::npos;

/// By source text and game.
std::map<std::pair<std::string, std::string>, std::string> msPlatfromTextCache;

/// The "]" that ends the target of the link at `start`, provided that the link is closed further on.
size_t FindTargetEnd(const std::string& text, size_t start) {
    const size_t end = start == kNone ? kNone : text.find(']', start);
    return end != kNone && text.find(kLinkEnd, end) != kNone ? end : kNone;
}

// Splits at "^" and trims each piece. For "default:Hi ^ g1:Yo" the name "g1:" gives "Yo" and an
// unlisted name gives "Hi". If several pieces match, the last one counts.
std::string PickVariant(std::string_view variants, std::string_view gameIDName) {
    // Optional, so that a game's own variant may be empty and still win over the default.
    std::optional<std::string> own;
    std::string fallback;
    for (const std::string& piece : Text::Split(variants, '^')) {
        const std::string part = Text::Trim(piece);
        // Both marks are matched without regard to case.
        if (Text::StartsWithIgnoreCase(part, kDefaultMark))
            fallback = part.substr(kDefaultMark.size());
        if (Text::StartsWithIgnoreCase(part, gameIDName))
            own = part.substr(gameIDName.size());
    }
    return own.value_or(fallback);
}

} // namespace

List<std::string> UEUITools::GetSymbols(const std::string& text) {
    List<std::string> symbols;
    for (size_t at = text.find('['); at != kNone;) {
        const size_t length = Markup::ParseSymbol(text, at).length;
        if (length > 0)
            symbols.Add(text.substr(at, length));
        // Goes on behind a symbol, or one character further when the bracket starts none. The
        // minimum of 1 keeps the loop from finding the same bracket for ever.
        at = text.find('[', at + std::max<size_t>(length, 1));
    }
    return symbols;
}

std::string UEUITools::GetInheritSimbol(const std::string& text) {
    return Text::Join(GetSymbols(text), "");
}

// Repeats until the length stays the same, because removing a symbol can join the text around it
// into a new one. Starting from kNone, which no real length equals, makes sure of a first round.
std::string UEUITools::StripSymbols(const std::string& text) {
    std::string stripped = text;
    for (size_t before = kNone; stripped.size() != before;) {
        before = stripped.size();
        stripped = Markup::Strip(stripped);
    }
    return stripped;
}

std::string UEUITools::RemoveNewLine(const std::string& str) {
    // Removes the two characters backslash and n, as written in text data, and then real line
    // breaks.
    return Text::Replace(Text::Replace(str, "\\n", ""), "\n", "");
}

std::string UEUITools::GetColorString(const Color32& col) {
    // Two lowercase hex digits per channel, without alpha: 255, 128, 0 becomes "[ff8000]".
    return fmt::format("[{:02x}{:02x}{:02x}]", col.r, col.g, col.b);
}

Color32 UEUITools::CovertStringToColor32(const std::string& clr) {
    const Color color = CovertStringToColor(clr);
    // Rounds instead of truncating: 0.5 * 255 is 127.5 and becomes 128. Channels are expected
    // between 0 and 1, as others don't fit a byte.
    const auto toByte = [](float channel) { return static_cast<uint8_t>(std::lround(channel * 255)); };
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

Color UEUITools::CovertStringToColor(const std::string& clr) {
    return clr.empty() ? Color::White() : Markup::ParseColor(clr);
}

// Text without the leading "##" comes back untouched, spaces included. The cache key is the
// untrimmed source with the game's name, so one text can have an entry for each game.
std::string UEUITools::GetTextByPlatfrom(const std::string& src, const std::string& gameIDName) {
    if (gameIDName.empty())
        return src;
    const std::string trimmed = Text::Trim(src);
    if (!trimmed.starts_with(kVariantsMark))
        return src;
    const auto [entry, isNew] = msPlatfromTextCache.try_emplace({src, gameIDName});
    if (isNew)
        entry->second = PickVariant(trimmed.substr(kVariantsMark.size()), gameIDName);
    return entry->second;
}

int UEUITools::GetUrlNumInString(const std::string& text) {
    int count = 0;
    // The next search starts at the "]" just found, so each opening mark is counted at most once.
    for (size_t at = 0; (at = FindTargetEnd(text, text.find(kLinkStart, at))) != kNone;)
        ++count;
    return count;
}

// Looks at the last opening mark only; if that link isn't closed, there is no result even when an
// earlier one is complete. In "[url=a]x[/url]" the start is 0 and the end 6, so 6 - 0 - 5 = 1
// character, "a", is returned.
std::optional<std::string> UEUITools::GetUrl(const std::string& text) {
    const size_t start = text.rfind(kLinkStart);
    const size_t end = FindTargetEnd(text, start);
    if (end == kNone)
        return std::nullopt;
    return text.substr(start + kLinkStart.size(), end - start - kLinkStart.size());
}

// Returns the whole link, closing mark included, but only if the text begins with it:
// "[url=a]x[/url]y" gives its first 8 + 6 = 14 characters.
std::string UEUITools::GetStartUrl(const std::string& text) {
    const size_t end = text.starts_with(kLinkStart) ? text.find(kLinkEnd) : kNone;
    return end == kNone ? "" : text.substr(0, end + kLinkEnd.size());
}

} // namespace UEDialog
