#pragma once

#include "core/Prelude.h"

namespace UEDialog {

enum class RichTextInfoType : int32_t { Invalid = -1, Text, ResizeText, Sprite };

/// One run of a rich text.
struct RichTextStruct {
    /// A line break, which has no text of its own.
    bool isNewLine = false;
    /// The text, or a sprite's name.
    std::string info;
    RichTextInfoType type = RichTextInfoType::Text;
    int fontSize = 0;
};

/// Splits a rich text into runs. Commands stand between "*#" and "#*": "%%%" breaks the line, "img=name" is a sprite
/// and "size=30:text" a text of that font size. Whatever is malformed is shown as text, or dropped; nothing fails.
class RichTextParser {
public:
    static List<RichTextStruct> Analyze(const std::string& text);

private:
    void AddPlainRun(std::string_view text);
    void AddCommand(std::string_view command);
    void AddSizedRun(std::string_view sizeAndText);

    List<RichTextStruct> mRuns;
    /// The markup of the plain runs so far, which each further one starts with.
    std::string mCachedSymbol;
};

} // namespace UEDialog
