/*
 * Edits a UTF-8 string as a row of code points and shows it in a label. Typed strokes, pastes and
 * assigned values all end in Replace, which filters each character through Accepts, stores the
 * result and moves the caret. MoveCaret calls UpdateLabel, which chooses the visible part of the
 * text and then places the caret and selection marks. Caret and anchor index the whole value,
 * while the label's layout counts from mFirstShown, so the gap methods convert between the two.
 * Update reads input only while OnSelect has given the field the focus.
 */
#include "host/toolkit/control/InputField.h"

#include "host/input/Input.h"
#include "host/object/SceneObject.h"
#include "host/object/Time.h"
#include "host/object/Transform.h"
#include "host/render/Texture.h"
#include "host/system/Clipboard.h"
#include "host/text/Unicode.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/widget/TextureWidget.h"

namespace Host {
namespace {

constexpr double kBlinkSeconds = 0.5;
constexpr float kCaretWidth = 2;

bool IsDigit(char32_t code) {
    return code >= '0' && code <= '9';
}

} // namespace

// Must run before the label's text is first overwritten, because that text and colour become the
// placeholder's. This happens once; later calls only tell whether there is a label.
bool InputField::AdoptLabel() {
    if (!label)
        label = GetComponentInChildren<Label>(true);
    if (!label)
        return false;
    if (!std::exchange(mLabelAdopted, true)) {
        mDefaultText = label->Text();
        mDefaultColor = label->Tint();
        label->SupportsMarkup(false);
        if (label->OverflowMethod() == Label::Overflow::ShrinkContent)
            label->OverflowMethod(Label::Overflow::ClampContent);
        // With a font size of 20, a label lower than 40 units has no room for a second line and is
        // held to one.
        if (returnKey == ReturnKey::Submit && label->Height() < 2 * label->FontSize())
            label->MaxLines(1);
    }
    return true;
}

int InputField::Length() const {
    return static_cast<int>(Text::ToUtf32(mValue).size());
}

// Since the text passes through the filter, the stored value can differ from the argument: with a
// limit of 3, "abcd" becomes "abc".
void InputField::Value(const std::string& value) {
    if (value != mValue)
        Replace(0, Length(), value);
}

std::string InputField::DefaultText() {
    AdoptLabel();
    return mDefaultText;
}

void InputField::DefaultText(const std::string& text) {
    // Adopting first matters: a later adoption would overwrite the new placeholder with the
    // label's own text.
    AdoptLabel();
    mDefaultText = text;
    UpdateLabel();
}

void InputField::IsSelected(bool selected) {
    if (selected)
        return EventCamera::SelectedObject(GetSceneObject());
    // Cleared first, or OnSelect could keep the focus while a touch is under way.
    mCustomKeyboardOpen = false;
    OnSelect(false);
    // Another object that has been selected meanwhile keeps its selection.
    if (EventCamera::SelectedObject() == GetSceneObject())
        EventCamera::SelectedObject(nullptr);
}

// Judges one character between its neighbours, not the finished text, so a number field can hold a
// lone "-" while it is being typed.
bool InputField::Accepts(const std::u32string& before, char32_t next, const std::u32string& after) const {
    if (characterLimit > 0 && before.size() + after.size() >= static_cast<size_t>(characterLimit))
        return false;
    if (next < ' ' || next == 0x7F)
        return next == '\n' && returnKey == ReturnKey::NewLine && validation == Validation::None;
    // A minus may only come first, and nothing whole may be put before it: with the caret at the
    // start of "-5", a "3" is refused.
    const bool isWhole = (IsDigit(next) || (next == '-' && before.empty())) && !after.starts_with(U'-');
    switch (validation) {
    case Validation::Integer: return isWhole;
    case Validation::Float: return isWhole || (next == '.' && (before + after).find(U'.') == std::u32string::npos);
    case Validation::Alphanumeric: return IsDigit(next) || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
    case Validation::Filename: return std::u32string_view(U":/\\<>|^*;\"`?").find(next) == std::u32string_view::npos;
    default: return true;
    }
}

// Expects `begin` not to exceed `end`, or the characters between them would appear twice. Both are
// clamped, so callers may step one past either end of the text.
void InputField::Replace(int begin, int end, const std::string& text) {
    const std::u32string old = Text::ToUtf32(mValue);
    const int length = static_cast<int>(old.size());
    std::u32string before = old.substr(0, Math::Clamp(begin, 0, length));
    const std::u32string after = old.substr(Math::Clamp(end, 0, length));
    // Each character is checked against those accepted before it: "1.2.3" pasted into an empty
    // Float field leaves "1.23".
    for (const char32_t code : Text::ToUtf32(text)) {
        if (Accepts(before, code, after))
            before += code;
    }
    const std::string value = Text::ToUtf8(before + after);
    const bool changed = std::exchange(mValue, value) != value;
    // The value is stored by now, because MoveCaret clamps to its new length. `onChange` comes
    // last, so a handler finds value, caret and label up to date.
    MoveCaret(static_cast<int>(before.size()), false);
    if (changed)
        onChange();
}

void InputField::Insert(const std::string& text) {
    Replace(SelectionBegin(), SelectionEnd(), text);
}

// Keeping the anchor stretches the selection to the new position; otherwise the selection
// collapses to the caret.
void InputField::MoveCaret(int position, bool keepAnchor) {
    mCaret = Math::Clamp(position, 0, Length());
    if (!keepAnchor)
        mAnchor = mCaret;
    mCaretMovedSeconds = Time::RealSeconds();
    UpdateLabel();
}

void InputField::ProcessKey(Key key, bool shift, bool control) {
    const bool selecting = mCaret != mAnchor;
    switch (key) {
    // Without a selection, SelectionEnd is the caret, so this removes the one character before it.
    // At the start the range -1 to 0 is clamped to nothing.
    case Key::Backspace: return Replace(selecting ? SelectionBegin() : mCaret - 1, SelectionEnd(), "");
    case Key::Delete: return Replace(SelectionBegin(), selecting ? SelectionEnd() : mCaret + 1, "");
    // Without shift, a selection is left at its edge rather than by one step.
    case Key::Left: return MoveCaret(selecting && !shift ? SelectionBegin() : mCaret - 1, shift);
    case Key::Right: return MoveCaret(selecting && !shift ? SelectionEnd() : mCaret + 1, shift);
    case Key::Home: return MoveCaret(0, shift);
    case Key::End: return MoveCaret(Length(), shift);
    case Key::Up:
    case Key::Down:
        if (AdoptLabel()) {
            const float lines = key == Key::Up ? 0.5f : -1.5f;
            MoveCaret(GapNear(GapPosition(mCaret) + Vector2(0, lines * label->Layout().LinePitch())), shift);
        }
        return;
    case Key::Return:
    // Control turns Return into a submit in a field where it would otherwise start a new line.
    case Key::KeypadEnter: return returnKey == ReturnKey::NewLine && !control ? Insert("\n") : onSubmit();
    case Key::Escape: return IsSelected(false);
    default:
        if (control)
            ProcessShortcut(key);
    }
}

void InputField::ProcessShortcut(Key key) {
    if (key == Key::A) {
        mAnchor = 0;
        MoveCaret(Length(), true);
    } else if (key == Key::V) {
        Insert(Clipboard::Text());
    } else if ((key == Key::C || key == Key::X) && mCaret != mAnchor && !password) {
        // Caret and anchor count code points, so the cut is made in UTF-32. Copying must precede
        // the empty Insert, which removes the selected text.
        Clipboard::Text(
            Text::ToUtf8(Text::ToUtf32(mValue).substr(SelectionBegin(), SelectionEnd() - SelectionBegin())));
        if (key == Key::X)
            Insert("");
    }
}

// The flag lets the callback run once per opening, although both gaining the focus and each later
// press come here.
void InputField::OpenCustomKeyboard() {
    if (onCustomKeyboardSelect && !std::exchange(mCustomKeyboardOpen, true))
        onCustomKeyboardSelect();
}

void InputField::NotifyCustomKeyboardClosed() {
    mCustomKeyboardOpen = false;
    if (onCustomKeyboardSelect && !EventCamera::IsPressed(GetSceneObject()))
        IsSelected(false);
}

void InputField::UpdateLabel() {
    if (!AdoptLabel())
        return;
    const bool showsPlaceholder = mValue.empty() && !mSelected;
    // The label keeps its present alpha, so a fade survives the change of colour.
    label->Tint((showsPlaceholder ? mDefaultColor : activeTextColor).WithAlpha(label->Alpha()));
    std::u32string shown = Text::ToUtf32(mValue);
    const std::u32string composed = Text::ToUtf32(mComposition);
    // Text still being composed is only displayed at the caret; it is not part of the value.
    // Masking comes afterwards and so hides it too.
    shown.insert(Math::Min<size_t>(mCaret, shown.size()), composed);
    if (password)
        shown.assign(shown.size(), U'*');

    // The text slides left until the caret is in view, and back again as far as there is room.
    const int caret = mSelected ? mCaret + static_cast<int>(composed.size()) : 0;
    // Tries a start by really laying out the text from there, which overwrites the label's text.
    // The final text must therefore be set again after the search.
    const auto reachesFrom = [&](int first, int last) {
        label->Text(Text::ToUtf8(std::u32string_view(shown).substr(first)));
        const auto& lines = label->Layout().Lines();
        return first + (lines.empty() ? 0 : lines.back().end) >= last;
    };
    int first = 0;
    // Binary search for the earliest start from which the caret is visible. If 10 characters fit
    // and the caret is at 14 of 14, it tries 7, 3, 5 and 4 and settles on 4. Without the focus the
    // caret counts as 0 and the text shows from its beginning.
    for (int beyond = Math::Min<int>(caret, static_cast<int>(shown.size())); first < beyond;) {
        const int middle = (first + beyond) / 2;
        if (reachesFrom(middle, caret))
            beyond = middle;
        else
            first = middle + 1;
    }
    mFirstShown = first;
    label->Text(showsPlaceholder ? mDefaultText : Text::ToUtf8(std::u32string_view(shown).substr(first)));
    UpdateMarks();
}

Vector2 InputField::GapPosition(int position) const {
    const TextLayout& layout = label->Layout();
    const int index = Math::Max(position - mFirstShown, 0);
    int line = 0;
    // A gap at the end of one line is taken as the start of the next, except on the last line.
    while (line + 1 < layout.Lines().Count() && index >= layout.Lines()[line].end)
        ++line;
    const Vector2 origin = label->LineOrigin(line);
    if (layout.Lines().empty() || layout.Lines()[line].begin == layout.Lines()[line].end)
        return origin;
    const int last = layout.Lines()[line].end - 1;
    const TextLayout::Character& character = layout.Characters()[Math::Min(index, last)];
    // Past the line's last character there is none to stand before, so its right edge is used.
    return origin + Vector2(index > last ? character.x + character.advance : character.x, 0);
}

int InputField::GapNear(const Vector2& point) const {
    const TextLayout& layout = label->Layout();
    if (layout.Lines().empty())
        return mFirstShown;
    const int index = Math::Clamp(Math::FloorToInt((label->LineOrigin(0).y - point.y) / layout.LinePitch()), 0,
                                  layout.Lines().Count() - 1);
    const TextLayout::Line& line = layout.Lines()[index];
    const float x = point.x - label->LineOrigin(index).x;
    int gap = line.begin;
    for (; gap < line.end; ++gap) {
        const TextLayout::Character& character = layout.Characters()[gap];
        // The middle of a character decides: at x 10 with an advance of 8, a point at 13 gives the
        // gap before it and one at 15 a later gap. A line break stops the walk, so the caret stays
        // on this line.
        if (character.code == '\n' || x < character.x + character.advance / 2)
            break;
    }
    return mFirstShown + gap;
}

std::optional<int> InputField::GapAtTouch() const {
    if (!label || !mSelected)
        return std::nullopt;
    const Transform& space = label->OwnTransform();
    const std::optional<Vector3> point = EventCamera::TouchOnPlane(space, space.Position());
    return point ? std::optional(GapNear(space.InverseTransformPoint(*point).XY())) : std::nullopt;
}

// Marks are made on first need and reused by index. Index 0 must be the caret, which is drawn
// above the label and which Update blinks.
void InputField::ShowMark(int index, const Rect& rect, const Color& color) {
    mMarks.resize(Math::Max(mMarks.Count(), index + 1));
    Handle<TextureWidget>& mark = mMarks[index];
    if (!mark) {
        mark = SceneObject::Create(index == 0 ? "Caret" : "Selection", label->GetTransform())
                   ->AddComponent<TextureWidget>();
        mark->MainTexture(Texture::White());
    }
    mark->Depth(index == 0 ? label->Depth() + 1 : label->Depth());
    mark->Tint(color);
    mark->SetRect(rect.x, rect.y, rect.width, rect.height);
    mark->Enabled(true);
}

void InputField::UpdateMarks() {
    int used = 0;
    if (mSelected) {
        const float height = static_cast<float>(label->FontSize());
        const Vector2 caret = GapPosition(mCaret + static_cast<int>(Text::ToUtf32(mComposition).size()));
        ShowMark(used++, {caret.x - kCaretWidth / 2, caret.y - height, kCaretWidth, height}, caretColor);

        for (const TextLayout::Line& line : label->Layout().Lines()) {
            const int begin = Math::Max(SelectionBegin() - mFirstShown, line.begin);
            const int end = Math::Min(SelectionEnd() - mFirstShown, line.end);
            if (begin >= end)
                continue;
            const Vector2 from = GapPosition(begin + mFirstShown);
            const auto& characters = label->Layout().Characters();
            const float width = characters[end - 1].x + characters[end - 1].advance - characters[begin].x;
            ShowMark(used++, {from.x, from.y - height, width, height}, selectionColor);
        }
    }
    // Marks left over from a longer selection are hidden for reuse; without the focus that is all
    // of them.
    for (int i = used; i < mMarks.Count(); ++i) {
        if (mMarks[i])
            mMarks[i]->Enabled(false);
    }
}

void InputField::Start() {
    UpdateLabel();
}

void InputField::Update() {
    if (!mSelected)
        return;
    if (!onCustomKeyboardSelect) {
        // Walks a copy and checks the focus for each stroke, since an earlier one may have run a
        // handler or given up the focus.
        for (const KeyStroke& stroke : List<KeyStroke>(Input::KeyStrokes())) {
            if (mSelected && stroke.key != Key::None)
                ProcessKey(stroke.key, stroke.shift, stroke.control);
            else if (mSelected)
                Insert(stroke.text);
        }
        if (mSelected && mComposition != Input::Composition()) {
            mComposition = Input::Composition();
            UpdateLabel();
        }
    }
    if (mSelected && !mMarks.empty() && mMarks[0]) {
        // Counted from the last caret move, so a moving caret stays lit: moved at 10.0, it shows
        // until 10.5 and is dark until 11.0.
        const bool lit = std::fmod(Time::RealSeconds() - mCaretMovedSeconds, 2 * kBlinkSeconds) < kBlinkSeconds;
        mMarks[0]->Alpha(lit ? caretColor.a : 0);
    }
}

void InputField::OnDisable() {
    IsSelected(false);
}

void InputField::OnSelect(bool isSelected) {
    // Presses on a custom keyboard's keys take the selection, but the field goes on being edited.
    const bool keepsFocus = !isSelected && mCustomKeyboardOpen && EventCamera::CurrentTouch();
    // Repeated calls with the same state end here, so the focus may be dropped by more than one
    // route.
    if (isSelected == mSelected || keepsFocus || (isSelected && !IsActiveAndEnabled()))
        return;
    // Set before MoveCaret, whose label update uses it to choose placeholder, colour and marks.
    mSelected = isSelected;
    mComposition.clear();
    if (!onCustomKeyboardSelect)
        Input::TextInputActive(isSelected);
    MoveCaret(Length(), false);
    if (isSelected)
        OpenCustomKeyboard();
    else
        mCustomKeyboardOpen = false;
}

void InputField::OnPress(bool isPressed) {
    if (!isPressed || !mSelected)
        return;
    // If the touch gives no position the caret stays, but the selection still collapses. The
    // anchor set here is where a drag starts selecting.
    MoveCaret(GapAtTouch().value_or(mCaret), false);
    OpenCustomKeyboard();
}

void InputField::OnDrag(const Vector2&) {
    if (const std::optional<int> gap = GapAtTouch())
        MoveCaret(*gap, true);
}

} // namespace Host
