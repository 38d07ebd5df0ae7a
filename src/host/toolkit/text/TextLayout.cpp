/*
 * Turns a text into measured characters and those into lines. Parse resolves the markup into one
 * style per character; Arrange measures these characters and has BreakLine cut them into lines.
 * Parsing does not depend on the font size, so BuildShrunk repeats only Arrange for each smaller
 * size. Lines are index ranges into mCharacters, and byte offsets lead from there back to the
 * text. Both steps read mSettings, which must be set first.
 */
#include "host/toolkit/text/TextLayout.h"

#include "host/text/Unicode.h"
#include "host/toolkit/text/Markup.h"
#include "host/toolkit/text/Typeface.h"

namespace Host {
namespace {

constexpr float kScriptScale = 0.7f;
/// Lets a line fit a width that was rounded from its own.
constexpr float kWidthTolerance = 0.01f;

constexpr std::u32string_view kNeverFirst = U"!%),.:;?]}、。〉》」』】〕！％），．：；？］｝…’”～";
constexpr std::u32string_view kNeverLast = U"([{〈《「『【〔（［｛‘“";

bool IsBlank(char32_t code) {
    return code == ' ' || code == 0x3000;
}

/// Scripts that are written without blanks, where a line may end between any two characters.
bool IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x20000 && code <= 0x3FFFF);
}

bool MayBreakBetween(char32_t before, char32_t after) {
    // Tested first, so a line may end after a blank even if the next character is in kNeverFirst.
    if (IsBlank(before))
        return true;
    if (kNeverFirst.find(after) != std::u32string_view::npos || kNeverLast.find(before) != std::u32string_view::npos)
        return false;
    return before == '-' || IsIdeographic(before) || IsIdeographic(after);
}

// Only colours nest. The other styles are plain switches, so one closing symbol ends them however
// often they were opened.
void ApplySymbol(const Markup::Symbol& symbol, int offset, TextStyle& style, List<Color>& outerColors) {
    const bool on = !symbol.closing;
    switch (symbol.tag) {
    case Markup::Tag::Color:
        // The colour in force goes onto the stack and comes back at the closing symbol. A closing
        // symbol without an opening one changes nothing.
        if (on)
            outerColors.Add(std::exchange(style.color, symbol.color));
        else if (!outerColors.empty())
            style.color = outerColors.TakeLast();
        break;
    case Markup::Tag::Bold: style.bold = on; break;
    case Markup::Tag::Italic: style.italic = on; break;
    case Markup::Tag::Underline: style.underline = on; break;
    case Markup::Tag::Strike: style.strike = on; break;
    case Markup::Tag::IgnoreColor: style.ignoreColor = on; break;
    case Markup::Tag::Subscript: style.script = on ? -1 : 0; break;
    case Markup::Tag::Superscript: style.script = on ? 1 : 0; break;
    case Markup::Tag::Link: style.link = on ? offset : -1; break;
    }
}

} // namespace

void TextLayout::Build(std::string_view text, Typeface& face, const Settings& settings) {
    mSettings = settings;
    Parse(text);
    Arrange(face, static_cast<int>(text.size()));
}

void TextLayout::BuildShrunk(std::string_view text, Typeface& face, Settings settings) {
    Build(text, face, settings);
    while (mSettings.fontSize > 1 && !ShowsEverything()) {
        // The size that is reached stays in mSettings, where FontSize and LinePitch read it. At
        // size 1 the loop ends even if the text still does not fit.
        --mSettings.fontSize;
        Arrange(face, static_cast<int>(text.size()));
    }
}

void TextLayout::Clear() {
    mCharacters.clear();
    mLines.clear();
    mSize = {};
    mFittedLength = 0;
}

float TextLayout::LinePitch() const {
    // AllowedLines divides by this, so a strongly negative spacing must not bring it to 0 or
    // below: size 16 with spacing -20 gives 1, not -4.
    return Math::Max(static_cast<float>(mSettings.fontSize) + static_cast<float>(mSettings.spacingY), 1);
}

void TextLayout::Parse(std::string_view text) {
    mCharacters.clear();
    TextStyle style;
    List<Color> outerColors;
    for (size_t position = 0; position < text.size();) {
        const int offset = static_cast<int>(position);
        if (const Markup::Symbol symbol = mSettings.markup ? Markup::ParseSymbol(text, position) : Markup::Symbol()) {
            ApplySymbol(symbol, offset, style, outerColors);
            position += symbol.length;
            continue;
        }
        const char32_t code = Text::NextCodePoint(text, position);
        // Other control characters, such as a carriage return, get no entry, but later offsets
        // still count their bytes.
        if (code < ' ' && code != '\n' && code != '\t')
            continue;
        Character character{.code = code == '\t' ? U' ' : code, .offset = offset, .style = style};
        // Merged into the character's copy and not into the running style, so a closing symbol
        // cannot switch off what the settings demand.
        character.style.bold |= mSettings.bold;
        character.style.italic |= mSettings.italic;
        mCharacters.Add(character);
    }
}

void TextLayout::Arrange(Typeface& face, int textLength) {
    // Size 16 gives 11.2, rounded to 11.
    const int scriptSize = Math::Max(Math::RoundToInt(static_cast<float>(mSettings.fontSize) * kScriptScale), 1);
    for (Character& character : mCharacters) {
        character.size = character.style.script != 0 ? scriptSize : mSettings.fontSize;
        character.advance =
            character.code == '\n' ? 0 : face.Advance(character.code, character.size, character.style.bold);
    }

    mLines.clear();
    mSize = {};
    const int allowedLines = AllowedLines();
    int next = 0;
    // BreakLine takes at least one character each time, so this loop ends however narrow the limit
    // is.
    while (next < mCharacters.Count() && mLines.Count() < allowedLines) {
        mLines.Add(BreakLine(next));
        next = mLines.back().end;
        mSize.x = Math::Max(mSize.x, mLines.back().width);
    }
    const bool complete = next == mCharacters.Count();
    // A line feed at the very end opens one more, empty line: "a\n" gives the ranges 0 to 2 and 2
    // to 2.
    if (complete && next > 0 && mCharacters.back().code == '\n' && mLines.Count() < allowedLines)
        mLines.Add({next, next, 0});
    if (!mLines.empty())
        mSize.y = static_cast<float>(mLines.Count() - 1) * LinePitch() + static_cast<float>(mSettings.fontSize);
    // When the lines ran out, the first character left out marks the end. Otherwise the whole
    // length counts, including symbols behind the last character.
    mFittedLength = complete ? textLength : mCharacters[next].offset;
}

// Also sets x for the characters it visits. Those behind an earlier break that it returns to are
// placed again by the next call.
TextLayout::Line TextLayout::BreakLine(int begin) {
    Line line{begin, begin, 0};
    Line upToLastBreak = line;
    float pen = 0;
    for (; line.end < mCharacters.Count(); ++line.end) {
        Character& character = mCharacters[line.end];
        character.x = pen;
        if (character.code == '\n') {
            ++line.end;
            break;
        }
        const float right = pen + character.advance;
        // Blanks may hang over the limit and do not count in the width. The first character is
        // exempt, so that a line is never empty.
        if (!IsBlank(character.code) && line.end > begin) {
            // Noted before this character is counted, so the copy ends just before it. With
            // advances of 10 and a limit of 50, "ab cdef" overflows at "e" and returns to the
            // break before "c": end 3, width 20. Without keepWords the line is "ab cd".
            if (MayBreakBetween(mCharacters[line.end - 1].code, character.code))
                upToLastBreak = line;
            if (right > mSettings.maxWidth + kWidthTolerance) {
                if (mSettings.keepWords && upToLastBreak.end > begin)
                    return upToLastBreak;
                break;
            }
        }
        if (!IsBlank(character.code))
            line.width = right;
        pen = right + static_cast<float>(mSettings.spacingX);
    }
    return line;
}

int TextLayout::AllowedLines() const {
    // The inverse of the height in Arrange, where the last line takes only its font size: height
    // 56, size 16 and pitch 20 give 40 / 20 + 1 = 3 lines.
    const double roomBelowFirst = static_cast<double>(mSettings.maxHeight) - mSettings.fontSize;
    const int fitting = Math::Max(Math::FloorToInt(roomBelowFirst / LinePitch() + 1), 1);
    return mSettings.maxLines > 0 ? Math::Min(fitting, mSettings.maxLines) : fitting;
}

bool TextLayout::ShowsEverything() const {
    if (mLines.empty())
        return true;
    // The size is compared as well, because the first line and the first character of a line are
    // granted even where they exceed the limits.
    return mLines.back().end == mCharacters.Count() && mSize.x <= mSettings.maxWidth + kWidthTolerance &&
           mSize.y <= mSettings.maxHeight;
}

} // namespace Host
