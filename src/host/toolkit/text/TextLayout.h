#pragma once

#include "host/math/Math.h"
#include "host/object/List.h"

#include <string_view>

namespace Host {

class Typeface;

enum class UE_SCRIPT TextAlignment { Automatic, Left, Center, Right };

/// What markup has switched on for one character.
struct TextStyle {
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool ignoreColor = false;
    /// -1 for a subscript, 1 for a superscript.
    int8_t script = 0;
    /// The byte offset of the symbol that opened the link, or -1.
    int link = -1;
};

/// Breaks a text into lines and places its characters. Positions run right and down from the block's top left.
class TextLayout {
public:
    struct Settings {
        int fontSize = 16;
        int spacingX = 0;
        int spacingY = 0;
        bool markup = true;
        bool bold = false;
        bool italic = false;
        /// Whether a line ends before a word that does not fit, instead of inside it.
        bool keepWords = true;
        float maxWidth = Math::Infinity;
        float maxHeight = Math::Infinity;
        /// 0 for any number.
        int maxLines = 0;
    };

    struct Character {
        char32_t code = 0;
        /// Where it starts in the text, in bytes.
        int offset = 0;
        int size = 0;
        /// From the start of its line.
        float x = 0;
        float advance = 0;
        TextStyle style;
    };

    struct Line {
        /// Indices of `Characters`. Blanks at a break and the line feed belong to the line that they end.
        int begin = 0;
        int end = 0;
        float width = 0;
    };

    /// However small the limits, a text that is not empty gets one line, and a line gets one character.
    void Build(std::string_view text, Typeface& face, const Settings& settings);
    /// As `Build`, at the largest font size up to the given one that shows the whole text.
    void BuildShrunk(std::string_view text, Typeface& face, Settings settings);
    void Clear();

    const List<Character>& Characters() const { return mCharacters; }
    const List<Line>& Lines() const { return mLines; }
    int FontSize() const { return mSettings.fontSize; }
    /// From one line's top to the next one's.
    float LinePitch() const;
    Vector2 Size() const { return mSize; }
    /// How many bytes of the text the lines cover.
    int FittedLength() const { return mFittedLength; }

private:
    void Parse(std::string_view text);
    void Arrange(Typeface& face, int textLength);
    Line BreakLine(int begin);
    int AllowedLines() const;
    bool ShowsEverything() const;

    Settings mSettings;
    List<Character> mCharacters;
    List<Line> mLines;
    Vector2 mSize;
    int mFittedLength = 0;
};

} // namespace Host
