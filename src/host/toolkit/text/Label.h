#pragma once

#include "host/toolkit/text/TextLayout.h"
#include "host/toolkit/widget/Widget.h"

namespace Host {

class BitmapFont;
class Font;

/// Shows text, styled by `Markup`. Sizes and queries are current right after any setter. Text positions are byte
/// offsets into the UTF-8 text. Without a font it uses the system's. Main thread only.
class UE_SCRIPT Label : public Widget {
public:
    enum class Effect { None, Shadow, Outline, Outline8 };
    enum class ExtraEffect { None, Shadow };
    enum class Overflow {
        /// The font shrinks until the text fits.
        ShrinkContent,
        /// What does not fit is left out.
        ClampContent,
        /// Nothing wraps, and the label takes the text's size.
        ResizeFreely,
        /// The text wraps, and the label takes its height.
        ResizeHeight
    };

    /// Whether labels limited to one line, as the pieces of a rich text are, end before a word instead of inside it.
    static inline bool singleLineKeepsWords = false;
    /// For plates that float over characters in the scene: drawn with a shader that writes depth.
    UE_SAVED bool usedForHeadDialog = false;

    Label() { mSizeStale = true; }

    UE_PROPERTY const std::string& Text() const { return mText; }
    UE_PROPERTY void Text(const std::string& text) { SetLayout(mText, text); }
    /// Setting a font of one kind takes the other kind away.
    UE_PROPERTY const Ref<Font>& DynamicFont() const { return mFont; }
    UE_PROPERTY void DynamicFont(const Ref<Font>& font);
    UE_PROPERTY Handle<BitmapFont> CurrentBitmapFont() const { return mBitmapFont; }
    UE_PROPERTY void CurrentBitmapFont(const Handle<BitmapFont>& font);
    /// The font of either kind. Setting anything else leaves it without one.
    UE_PROPERTY Ref<HostObject> AnyFont() const;
    UE_PROPERTY void AnyFont(const Ref<HostObject>& font);
    UE_PROPERTY bool HasFont() const { return mFont || mBitmapFont; }

    UE_PROPERTY int FontSize() const { return mFontSize; }
    UE_PROPERTY void FontSize(int value) { SetLayout(mFontSize, value); }
    UE_PROPERTY bool Bold() const { return mBold; }
    UE_PROPERTY void Bold(bool value) { SetLayout(mBold, value); }
    UE_PROPERTY bool Italic() const { return mItalic; }
    UE_PROPERTY void Italic(bool value) { SetLayout(mItalic, value); }
    UE_PROPERTY bool SupportsMarkup() const { return mSupportsMarkup; }
    UE_PROPERTY void SupportsMarkup(bool value) { SetLayout(mSupportsMarkup, value); }
    UE_PROPERTY Overflow OverflowMethod() const { return mOverflow; }
    UE_PROPERTY void OverflowMethod(Overflow value) { SetLayout(mOverflow, value); }
    /// 0 for any number.
    UE_PROPERTY int MaxLines() const { return mMaxLines; }
    UE_PROPERTY void MaxLines(int value) { SetLayout(mMaxLines, value); }
    /// Added between characters.
    UE_PROPERTY int SpacingX() const { return mSpacingX; }
    UE_PROPERTY void SpacingX(int value) { SetLayout(mSpacingX, value); }
    /// Added between lines, which are one font size tall.
    UE_PROPERTY int SpacingY() const { return mSpacingY; }
    UE_PROPERTY void SpacingY(int value) { SetLayout(mSpacingY, value); }

    /// The automatic one follows the pivot, as the vertical placement always does.
    UE_PROPERTY TextAlignment Alignment() const { return mAlignment; }
    UE_PROPERTY void Alignment(TextAlignment value) { SetLook(mAlignment, value); }
    /// The gradient runs over the height of each line.
    UE_PROPERTY bool ApplyGradient() const { return mApplyGradient; }
    UE_PROPERTY void ApplyGradient(bool value) { SetLook(mApplyGradient, value); }
    UE_PROPERTY Color GradientTop() const { return mGradientTop; }
    UE_PROPERTY void GradientTop(const Color& value) { SetLook(mGradientTop, value); }
    UE_PROPERTY Color GradientBottom() const { return mGradientBottom; }
    UE_PROPERTY void GradientBottom(const Color& value) { SetLook(mGradientBottom, value); }

    /// The three effects are copies of the text beneath it, the first lowest. Distances count right and down.
    UE_PROPERTY Effect EffectStyle() const { return mEffectStyle; }
    UE_PROPERTY void EffectStyle(Effect value) { SetLook(mEffectStyle, value); }
    UE_PROPERTY Color EffectColor() const { return mEffectColor; }
    UE_PROPERTY void EffectColor(const Color& value) { SetLook(mEffectColor, value); }
    UE_PROPERTY Vector2 EffectDistance() const { return mEffectDistance; }
    UE_PROPERTY void EffectDistance(const Vector2& value) { SetLook(mEffectDistance, value); }
    /// Shades the first effect from its colour at the top to `EffectBottomColor`.
    UE_PROPERTY bool EffectGradient() const { return mEffectGradient; }
    UE_PROPERTY void EffectGradient(bool value) { SetLook(mEffectGradient, value); }
    UE_PROPERTY Color EffectBottomColor() const { return mEffectBottomColor; }
    UE_PROPERTY void EffectBottomColor(const Color& value) { SetLook(mEffectBottomColor, value); }
    UE_PROPERTY ExtraEffect SecondEffectStyle() const { return mSecondEffectStyle; }
    UE_PROPERTY void SecondEffectStyle(ExtraEffect value) { SetLook(mSecondEffectStyle, value); }
    UE_PROPERTY Color SecondEffectColor() const { return mSecondEffectColor; }
    UE_PROPERTY void SecondEffectColor(const Color& value) { SetLook(mSecondEffectColor, value); }
    UE_PROPERTY Vector2 SecondEffectDistance() const { return mSecondEffectDistance; }
    UE_PROPERTY void SecondEffectDistance(const Vector2& value) { SetLook(mSecondEffectDistance, value); }
    UE_PROPERTY ExtraEffect ThirdEffectStyle() const { return mThirdEffectStyle; }
    UE_PROPERTY void ThirdEffectStyle(ExtraEffect value) { SetLook(mThirdEffectStyle, value); }
    UE_PROPERTY Color ThirdEffectColor() const { return mThirdEffectColor; }
    UE_PROPERTY void ThirdEffectColor(const Color& value) { SetLook(mThirdEffectColor, value); }
    UE_PROPERTY Vector2 ThirdEffectDistance() const { return mThirdEffectDistance; }
    UE_PROPERTY void ThirdEffectDistance(const Vector2& value) { SetLook(mThirdEffectDistance, value); }
    /// How many characters are drawn, not counting markup; -1 for all. The layout stays that of the whole text.
    UE_PROPERTY int VisibleCharacters() const { return mVisibleCharacters; }
    UE_PROPERTY void VisibleCharacters(int count) { SetLook(mVisibleCharacters, count); }

    UE_PROPERTY Vector2 PrintedSize() const { return Layout().Size(); }
    /// The size that the text would have without wrapping or shrinking.
    UE_PROPERTY Vector2 NaturalSize() const;
    /// The leading part of the text that is shown, with its markup.
    UE_PROPERTY std::string FittedText() const { return mText.substr(0, Layout().FittedLength()); }
    /// The target of the link under the point, or the empty text.
    std::string LinkAt(const Vector3& worldPoint) const;
    /// The position of the character under the point, or 0 when there is none.
    int CharacterIndexAt(const Vector3& worldPoint) const;
    /// Gives it its natural size, and a whole-numbered position.
    void MakePixelPerfect() override;

    UE_HIDDEN const TextLayout& Layout() const;
    /// Lays out any text as this label would, but for its height and its line limit.
    UE_HIDDEN void Wrap(std::string_view text, TextLayout& layout) const;
    /// The top left of a line of `Layout`, in the label's space.
    UE_HIDDEN Vector2 LineOrigin(int line) const;

    UE_PROPERTY Ref<Texture> MainTexture() const override;
    void MarkAsChanged() override;

protected:
    void OnFill(WidgetGeometry& geometry) override;
    void RefreshSize() const override;
    const char* DefaultShaderName() const override;
    bool SnapsToPixels() const override { return true; }
    Color GrayMarker() const override { return Color32(89, 89, 89).ToColor(); }
    Color HighlightMarker() const override { return Color::White(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    /// One quad of the text, before it is coloured.
    struct Stroke;

    template <class T>
    void SetLayout(T& field, const T& value) {
        if (field != value) {
            field = value;
            MarkAsChanged();
        }
    }
    template <class T>
    void SetLook(T& field, const T& value) {
        mChanged |= std::exchange(field, value) != value;
    }

    Typeface* Face() const;
    TextLayout::Settings FreeSettings() const;
    void Arrange();
    const TextLayout::Character* CharacterAt(const Vector3& worldPoint) const;
    void CollectStrokes(List<Stroke>& strokes) const;
    void AddCopy(WidgetGeometry& geometry, const List<Stroke>& strokes, const Vector2& offset, const Color& top,
                 const Color& bottom) const;
    void AddEffects(WidgetGeometry& geometry, const List<Stroke>& strokes) const;
    void AddText(WidgetGeometry& geometry, const List<Stroke>& strokes) const;

    UE_SAVED std::string mText;
    UE_SAVED Ref<Font> mFont;
    UE_SAVED Handle<BitmapFont> mBitmapFont;
    UE_SAVED int mFontSize = 16;
    UE_SAVED bool mBold = false;
    UE_SAVED bool mItalic = false;
    UE_SAVED bool mSupportsMarkup = true;
    UE_SAVED Overflow mOverflow = Overflow::ShrinkContent;
    UE_SAVED int mMaxLines = 0;
    UE_SAVED int mSpacingX = 0;
    UE_SAVED int mSpacingY = 0;
    UE_SAVED TextAlignment mAlignment = TextAlignment::Automatic;
    UE_SAVED bool mApplyGradient = false;
    UE_SAVED Color mGradientTop = Color::White();
    UE_SAVED Color mGradientBottom = Color(0.7f, 0.7f, 0.7f);
    UE_SAVED Effect mEffectStyle = Effect::None;
    UE_SAVED Color mEffectColor = Color::Black();
    UE_SAVED Vector2 mEffectDistance = Vector2::One();
    UE_SAVED bool mEffectGradient = false;
    UE_SAVED Color mEffectBottomColor = Color::Black();
    UE_SAVED ExtraEffect mSecondEffectStyle = ExtraEffect::None;
    UE_SAVED Color mSecondEffectColor = Color::Black();
    UE_SAVED Vector2 mSecondEffectDistance = Vector2::One();
    UE_SAVED ExtraEffect mThirdEffectStyle = ExtraEffect::None;
    UE_SAVED Color mThirdEffectColor = Color::Black();
    UE_SAVED Vector2 mThirdEffectDistance = Vector2::One();
    int mVisibleCharacters = -1;
    TextLayout mLayout;
};

} // namespace Host
