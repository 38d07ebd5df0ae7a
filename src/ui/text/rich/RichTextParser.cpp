/*
 * Cuts a text from front to back into plain runs and commands. `Hi *#img=a#*!` gives the text `Hi
 * `, the sprite `a` and the text `!`. Plain runs hand their markup on through `mCachedSymbol`,
 * which commands neither use nor change.
 */
#include "ui/text/rich/RichTextParser.h"

#include "host/text/Text.h"
#include "ui/dialog/UEUITools.h"

namespace UEDialog {

namespace {

constexpr std::string_view kOpener = "*#";
constexpr std::string_view kCloser = "#*";
constexpr size_t kNowhere = std::string_view::npos;

} // namespace

List<RichTextStruct> RichTextParser::Analyze(const std::string& text) {
    RichTextParser parser;
    // Line feeds become break commands, so the loop has one syntax to handle.
    const std::string withBreaks = Text::Replace(text, "\n", "*#%%%#*");
    std::string_view rest = withBreaks;
    while (!rest.empty()) {
        const size_t opener = rest.find(kOpener);
        if (opener != 0)
            parser.AddPlainRun(rest.substr(0, opener));
        if (opener == kNowhere)
            break;
        rest.remove_prefix(opener);
        const size_t closer = rest.find(kCloser);
        // In `*#*` the closer is found at 1, inside the opener, and the length 1 - 2 would wrap
        // around. The rest is shown as it stands.
        if (closer == kNowhere || closer < kOpener.size()) {
            parser.mRuns.Add({.info = std::string(rest)});
            break;
        }
        parser.AddCommand(rest.substr(kOpener.size(), closer - kOpener.size()));
        rest.remove_prefix(closer + kCloser.size());
    }
    return std::move(parser.mRuns);
}

void RichTextParser::AddPlainRun(std::string_view text) {
    mRuns.Add({.info = mCachedSymbol + std::string(text)});
    // Taken from the run with its inherited markup in front, so that earlier markup carries on.
    mCachedSymbol = UEUITools::GetInheritSimbol(mRuns.back().info);
}

void RichTextParser::AddCommand(std::string_view command) {
    constexpr std::string_view kSpriteKey = "img=";
    constexpr std::string_view kSizeKey = "size=";
    // Comes first and looks anywhere in the command, so a size command containing `%%%` is a break
    // too.
    if (Text::Contains(command, "%%%"))
        mRuns.Add({.isNewLine = true});
    else if (command.starts_with(kSpriteKey))
        mRuns.Add({.info = std::string(command.substr(kSpriteKey.size())), .type = RichTextInfoType::Sprite});
    else if (command.starts_with(kSizeKey))
        AddSizedRun(command.substr(kSizeKey.size()));
    else if (!command.empty())
        mRuns.Add({.info = std::string(command)});
}

void RichTextParser::AddSizedRun(std::string_view sizeAndText) {
    // The first colon splits, so `30:a:b` is the text `a:b` at size 30.
    const size_t colon = sizeAndText.find(':');
    if (colon == kNowhere)
        return;
    const std::optional<int> size = Text::ParseInt(sizeAndText.substr(0, colon));
    const std::string text(sizeAndText.substr(colon + 1));
    if (size && !text.empty())
        mRuns.Add({.info = text, .type = RichTextInfoType::ResizeText, .fontSize = *size});
}

} // namespace UEDialog
