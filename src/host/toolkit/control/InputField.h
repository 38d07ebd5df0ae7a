#pragma once

#include "host/input/Key.h"
#include "host/math/Math.h"
#include "host/object/Behaviour.h"
#include "host/toolkit/event/PointerHandler.h"

namespace Host {

class Label;
class TextureWidget;

/// Edits a text that a label shows. A press on its collider gives it the focus. Main thread only.
class UE_SCRIPT InputField : public Behaviour, public PointerHandler {
public:
    enum class Validation { None, Integer, Float, Alphanumeric, Filename };
    enum class ReturnKey { Submit, NewLine };

    /// Without one, the first label on or below its object. Its first text and colour are the placeholder's.
    UE_SAVED Handle<Label> label;
    UE_SAVED Validation validation = Validation::None;
    UE_SAVED ReturnKey returnKey = ReturnKey::Submit;
    /// In characters; 0 for no limit.
    UE_SAVED int characterLimit = 0;
    UE_SAVED bool password = false;
    UE_SAVED Color activeTextColor = Color::White();
    UE_SAVED Color caretColor = Color(1, 1, 1, 0.8f);
    UE_SAVED Color selectionColor = Color(1, 0.87f, 0.55f, 0.4f);

    Event<void()> onSubmit;
    Event<void()> onChange;
    /// While it is set, it runs when the field is chosen for input, and the system's keyboard stays away.
    Delegate<void()> onCustomKeyboardSelect;

    UE_PROPERTY const std::string& Value() const { return mValue; }
    /// Validated and limited as typed text is.
    UE_PROPERTY void Value(const std::string& value);
    /// Shown while the field is empty and has no focus.
    UE_PROPERTY std::string DefaultText();
    UE_PROPERTY void DefaultText(const std::string& text);
    UE_PROPERTY bool IsSelected() const { return mSelected; }
    UE_PROPERTY void IsSelected(bool selected);
    /// In characters from the start.
    UE_PROPERTY int CaretPosition() const { return mCaret; }

    /// Types `text` over the selection or at the caret, and fires `onChange` if that changes anything.
    void Insert(const std::string& text);
    /// Acts as that key of a keyboard does.
    void ProcessKey(Key key, bool shift = false, bool control = false);
    /// Gives up the focus, unless the field is being pressed.
    void NotifyCustomKeyboardClosed();
    void UpdateLabel();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnSelect(bool isSelected) override;
    void OnPress(bool isPressed) override;
    void OnDrag(const Vector2& delta) override;

private:
    bool AdoptLabel();
    bool Accepts(const std::u32string& before, char32_t next, const std::u32string& after) const;
    void Replace(int begin, int end, const std::string& text);
    void ProcessShortcut(Key key);
    void MoveCaret(int position, bool keepAnchor);
    void OpenCustomKeyboard();
    int Length() const;
    int SelectionBegin() const { return Math::Min(mCaret, mAnchor); }
    int SelectionEnd() const { return Math::Max(mCaret, mAnchor); }

    /// The top left of the gap before a character of the value, in the label's space.
    Vector2 GapPosition(int position) const;
    int GapNear(const Vector2& point) const;
    std::optional<int> GapAtTouch() const;
    void UpdateMarks();
    void ShowMark(int index, const Rect& rect, const Color& color);

    UE_SAVED std::string mValue;
    std::string mDefaultText;
    Color mDefaultColor;
    bool mLabelAdopted = false;
    bool mSelected = false;
    bool mCustomKeyboardOpen = false;
    /// The selection lies between these two.
    int mCaret = 0;
    int mAnchor = 0;
    /// The first character that the label shows.
    int mFirstShown = 0;
    std::string mComposition;
    double mCaretMovedSeconds = 0;
    /// The caret, then the selection's lines.
    List<Handle<TextureWidget>> mMarks;
};

} // namespace Host
