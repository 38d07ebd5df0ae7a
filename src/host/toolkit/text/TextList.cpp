/*
 * Keeps paragraphs, wraps them at the label's width into mLines, and writes the rows that are in
 * view into the label. Adding, clearing and a changed label size go through Rewrap, which ends in
 * ScrollTo; the bar, drags and the wheel go to ScrollTo without wrapping again. ScrollTo is where
 * the position is clamped and the label and bar are brought up to date. mFirstLine keeps its
 * fraction, so that small drags add up, and is rounded only to pick the rows.
 */
#include "host/toolkit/text/TextList.h"

#include "host/object/SceneObject.h"
#include "host/toolkit/control/ScrollBar.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/text/Markup.h"

namespace Host {
namespace {

constexpr float kLinesPerNotch = 3;
/// Ends whatever a line has switched on, so that it does not run on into the next.
constexpr std::string_view kStyleReset = "[/b][/i][/u][/s][/c][/sub][/url][ffffff]";

std::string SymbolsIn(std::string_view text) {
    std::string symbols;
    for (size_t position = 0; position < text.size();) {
        const size_t length = Markup::ParseSymbol(text, position).length;
        symbols += text.substr(position, length);
        // Length 0 means that no symbol starts here; nothing was appended then, and the search
        // moves on by one byte.
        position += Math::Max(length, 1);
    }
    return symbols;
}

} // namespace

bool TextList::FindLabel() {
    if (!textLabel)
        textLabel = GetComponentInChildren<Label>(true);
    return static_cast<bool>(textLabel);
}

void TextList::Add(const std::string& text) {
    mParagraphs.Add(text);
    while (mParagraphs.Count() > Math::Max(paragraphHistory, 1))
        mParagraphs.RemoveAt(0);
    Rewrap();
}

void TextList::Clear() {
    mParagraphs.clear();
    Rewrap();
}

int TextList::ShownLineCount() const {
    if (!textLabel)
        return 1;
    const int pitch = Math::Max(textLabel->FontSize() + textLabel->SpacingY(), 1);
    // The last row needs no spacing below it, hence the added spacing: height 56, size 16 and
    // spacing 4 give 60 / 20 = 3.
    return Math::Max((textLabel->Height() + textLabel->SpacingY()) / pitch, 1);
}

int TextList::HiddenLineCount() const {
    return Math::Max(mLines.Count() - ShownLineCount(), 0);
}

float TextList::ScrollValue() const {
    return Math::InverseLerp(0, static_cast<float>(HiddenLineCount()), mFirstLine);
}

void TextList::ScrollValue(float value) {
    ScrollTo(value * static_cast<float>(HiddenLineCount()));
}

void TextList::Rewrap() {
    if (!FindLabel())
        return;
    // Must be worked out while mLines still holds the old rows. With 10 rows and 4 in view, 6 are
    // hidden, so a position of 5.7 counts as the end.
    const bool followsEnd = style == Style::Chat && Math::RoundToInt(mFirstLine) >= HiddenLineCount();
    textLabel->OverflowMethod(Label::Overflow::ClampContent);
    mWrappedFor = textLabel->LocalSize();
    mLines.clear();
    TextLayout layout;
    for (const std::string_view paragraph : mParagraphs) {
        textLabel->Wrap(paragraph, layout);
        // An empty paragraph yields no lines, but still takes up a row.
        if (layout.Lines().empty())
            mLines.Add("");
        // The end of the last line lies one past the last character. The paragraph's size stands
        // in for it, which also takes in symbols at the end.
        const auto offsetOf = [&](int index) -> size_t {
            return layout.Characters().HasIndex(index) ? layout.Characters()[index].offset : paragraph.size();
        };
        const bool styled = textLabel->SupportsMarkup() && !SymbolsIn(paragraph).empty();
        for (const TextLayout::Line& line : layout.Lines()) {
            const size_t begin = offsetOf(line.begin);
            std::string text(paragraph.substr(begin, offsetOf(line.end) - begin));
            // A line includes its line feed, and ScrollTo puts its own between rows.
            std::erase(text, '\n');
            // Any row can be the first in view, so each must carry its own markup. If "[b]one two"
            // breaks before "two", the second row is "[b]two" plus the reset.
            mLines.Add(styled ? SymbolsIn(paragraph.substr(0, begin)).append(text).append(kStyleReset) : text);
        }
    }
    ScrollTo(followsEnd ? static_cast<float>(HiddenLineCount()) : mFirstLine);
}

void TextList::ScrollTo(float line) {
    // NaN has no place in an order, so it is dropped before it can become the position.
    if (!FindLabel() || std::isnan(line))
        return;
    mFirstLine = Math::Clamp(line, 0, static_cast<float>(HiddenLineCount()));
    const int first = Math::RoundToInt(mFirstLine);
    std::string text;
    for (int i = first; i < Math::Min(first + ShownLineCount(), mLines.Count()); ++i)
        text.append(i > first ? "\n" : "").append(mLines[i]);
    textLabel->Text(text);

    // The share of rows in view: 4 of 10 give 0.4.
    if (const Handle<ScrollBar> bar = As<ScrollBar>(scrollBar))
        bar->BarSize(static_cast<float>(ShownLineCount()) / static_cast<float>(Math::Max(mLines.Count(), 1)));
    if (scrollBar)
        scrollBar->SetValue(ScrollValue(), false);
}

void TextList::OnBarMoved() {
    ScrollValue(scrollBar->Value());
}

void TextList::Start() {
    if (scrollBar)
        scrollBar->onChange += {this, &TextList::OnBarMoved};
}

void TextList::Update() {
    if (textLabel && !mParagraphs.empty() && textLabel->LocalSize() != mWrappedFor)
        Rewrap();
}

void TextList::OnDrag(const Vector2& delta) {
    // With a pitch of 20, a drag of 5 moves the position by a quarter of a line.
    if (textLabel)
        ScrollTo(mFirstLine + delta.y / textLabel->Layout().LinePitch());
}

void TextList::OnScroll(float notches) {
    ScrollTo(mFirstLine - notches * kLinesPerNotch);
}

} // namespace Host
