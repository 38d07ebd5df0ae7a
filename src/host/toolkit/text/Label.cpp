/*
 * Lays out a label's text and turns it into coloured quads. Setters only mark the layout stale;
 * Layout has Arrange build it on the next query, which may also resize the label. OnFill gathers
 * uncoloured quads through CollectStrokes, then writes them once for each effect copy and once for
 * the text itself. Hit tests and drawing both place lines with LineOrigin, so they agree on where
 * a character is.
 */
#include "host/toolkit/text/Label.h"

#include "host/object/Transform.h"
#include "host/render/Texture.h"
#include "host/toolkit/LiveList.h"
#include "host/toolkit/text/BitmapFont.h"
#include "host/toolkit/text/Font.h"
#include "host/toolkit/text/Markup.h"

namespace Host {
namespace {

constexpr int kLargestFontSize = 1024;
/// Rightward shift of italics per unit of height.
constexpr float kItalicSlant = 0.2f;
constexpr float kLowlightBrightness = 0.5f;
// Heights above the baseline, and the thickness of rules, in font sizes.
constexpr float kSuperscriptRise = 0.3f;
constexpr float kSubscriptRise = -0.1f;
constexpr float kUnderlineRise = -0.16f;
constexpr float kStrikeRise = 0.28f;
constexpr float kRuleThickness = 0.06f;

/// Multiples of an effect's distance. A shadow takes the first, an outline four, and the finer outline all.
constexpr Vector2 kEffectDirections[] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}};

// The number of leading entries of kEffectDirections to use, so it must not exceed that array's
// length.
int CopyCount(Label::Effect effect) {
    switch (effect) {
    case Label::Effect::Shadow: return 1;
    case Label::Effect::Outline: return 4;
    case Label::Effect::Outline8: return 8;
    default: return 0;
    }
}

} // namespace

struct Label::Stroke {
    Rect quad;
    Rect uv;
    /// Rightward shifts of its bottom and top edges.
    Vector2 slant;
    /// Where its bottom and top edges lie in the line's height, 0..1.
    Vector2 heights;
    // Points into the layout's characters, so a stroke must be used before the label is laid out
    // again.
    const TextStyle* style;

    void AddTo(WidgetGeometry& geometry, const Vector2& offset, const Color& top, const Color& bottom) const {
        const Rect at(quad.Position() + offset, quad.Size());
        // The corners run bottom left, top left, top right, bottom right. The UVs and colours
        // below must keep this order.
        geometry.verts.insert(geometry.verts.end(), {{at.x + slant.x, at.y},
                                                     {at.x + slant.y, at.YMax()},
                                                     {at.XMax() + slant.y, at.YMax()},
                                                     {at.XMax() + slant.x, at.y}});
        geometry.uvs.insert(geometry.uvs.end(), {uv.Min(), {uv.x, uv.YMax()}, uv.Max(), {uv.XMax(), uv.y}});
        const Color low = Color::Lerp(bottom, top, heights.x);
        const Color high = Color::Lerp(bottom, top, heights.y);
        geometry.cols.insert(geometry.cols.end(), {low, high, high, low});
    }
};

// Setting null leaves a bitmap font in place; only a real font replaces it.
void Label::DynamicFont(const Ref<Font>& font) {
    mFont = font;
    if (font)
        mBitmapFont = nullptr;
    MarkAsChanged();
}

void Label::CurrentBitmapFont(const Handle<BitmapFont>& font) {
    mBitmapFont = font;
    if (font)
        mFont = nullptr;
    MarkAsChanged();
}

Ref<HostObject> Label::AnyFont() const {
    return mBitmapFont ? Ref<HostObject>(mBitmapFont) : Ref<HostObject>(mFont);
}

void Label::AnyFont(const Ref<HostObject>& font) {
    mFont = As<Font>(font);
    mBitmapFont = As<BitmapFont>(font);
    MarkAsChanged();
}

// A bitmap font comes first, then the label's own font, then the system's. Null when there is none
// of them, which callers have to check.
Typeface* Label::Face() const {
    if (mBitmapFont)
        return mBitmapFont.Get();
    return mFont ? mFont.Get() : Font::System().Get();
}

Ref<Texture> Label::MainTexture() const {
    Typeface* face = Face();
    return face ? face->GlyphTexture() : nullptr;
}

const char* Label::DefaultShaderName() const {
    if (mBitmapFont)
        return usedForHeadDialog ? "Unlit/Transparent Colored ZWrite" : Widget::DefaultShaderName();
    return usedForHeadDialog ? "Unlit/Text ZWrite" : "Unlit/Text";
}

// Nothing is laid out here, so several setters in a row cost one layout.
void Label::MarkAsChanged() {
    Widget::MarkAsChanged();
    mSizeStale = true;
}

// The settings without any limit on width, height or lines. Callers add the limits that they need.
TextLayout::Settings Label::FreeSettings() const {
    return {.fontSize = Math::Clamp(mFontSize, 1, kLargestFontSize),
            .spacingX = mSpacingX,
            .spacingY = mSpacingY,
            .markup = mSupportsMarkup,
            .bold = mBold,
            .italic = mItalic};
}

// Const queries arrive here, yet arranging stores the layout and may change the size, hence the
// cast.
void Label::RefreshSize() const {
    const_cast<Label*>(this)->Arrange();
}

void Label::Arrange() {
    // Cleared first, so that a call of Layout on the way does not start the arranging again.
    mSizeStale = false;
    TextLayout::Settings settings = FreeSettings();
    settings.maxLines = mMaxLines;
    // Words are kept whole except on labels of exactly one line, where the static switch decides.
    settings.keepWords = mMaxLines != 1 || singleLineKeepsWords;
    const bool growsWider = mOverflow == Overflow::ResizeFreely;
    const bool growsTaller = growsWider || mOverflow == Overflow::ResizeHeight;
    // A limit is set only for a side that the label does not adapt to its text. ResizeHeight
    // therefore wraps at the present width but has no height limit.
    if (!growsWider)
        settings.maxWidth = LocalSize().x;
    if (!growsTaller)
        settings.maxHeight = LocalSize().y;

    Typeface* face = mText.empty() ? nullptr : Face();
    if (!face)
        mLayout.Clear();
    else if (mOverflow == Overflow::ShrinkContent)
        mLayout.BuildShrunk(mText, *face, settings);
    else
        mLayout.Build(mText, *face, settings);

    if (!growsTaller)
        return;
    const int width = growsWider ? Math::Max(Math::CeilToInt(mLayout.Size().x), minWidth()) : mWidth;
    // At least one font size, so that a label without text keeps the height of a line.
    const int height = Math::Max(Math::CeilToInt(mLayout.Size().y), settings.fontSize);
    // OnResized is called only for a real change of size.
    if (width != mWidth || height != mHeight) {
        mWidth = width;
        mHeight = height;
        OnResized();
    }
}

const TextLayout& Label::Layout() const {
    if (mSizeStale)
        RefreshSize();
    return mLayout;
}

void Label::Wrap(std::string_view text, TextLayout& layout) const {
    TextLayout::Settings settings = FreeSettings();
    settings.maxWidth = LocalSize().x;
    if (Typeface* face = Face())
        layout.Build(text, *face, settings);
    else
        layout.Clear();
}

// Builds a layout of its own, so the one that is shown stays as it is.
Vector2 Label::NaturalSize() const {
    TextLayout layout;
    if (Typeface* face = Face())
        layout.Build(mText, *face, FreeSettings());
    return layout.Size();
}

void Label::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    const Vector2 size = NaturalSize();
    // With ResizeHeight the width is the wrapping width and the height follows from it, so neither
    // is replaced. An empty natural size is not applied either.
    if (mOverflow != Overflow::ResizeHeight && size.y > 0)
        SetDimensions(Math::CeilToInt(size.x), Math::CeilToInt(size.y));
}

Vector2 Label::LineOrigin(int line) const {
    const TextLayout& layout = Layout();
    const Rect rect = LocalRect();
    Vector2 share = PivotOffset(Pivot());
    // The share of the free space that lies left of the line: 0, a half or all of it.
    if (mAlignment != TextAlignment::Automatic)
        share.x = mAlignment == TextAlignment::Left ? 0 : mAlignment == TextAlignment::Center ? 0.5f : 1;
    const bool exists = layout.Lines().HasIndex(line);
    const float width = exists ? layout.Lines()[line].width : 0;
    // Without lines, the place is that of a single line one font size tall.
    const float height = layout.Lines().empty() ? static_cast<float>(FreeSettings().fontSize) : layout.Size().y;
    const float top = rect.y + (rect.height - height) * share.y + height;
    return {rect.x + (rect.width - width) * share.x, top - layout.LinePitch() * static_cast<float>(line)};
}

const TextLayout::Character* Label::CharacterAt(const Vector3& worldPoint) const {
    const Vector2 point = OwnTransform().InverseTransformPoint(worldPoint).XY();
    const TextLayout& layout = Layout();
    // Points above the text give a negative line, which the index check turns away like one below
    // the last line.
    const int line = Math::FloorToInt((LineOrigin(0).y - point.y) / layout.LinePitch());
    if (!layout.Lines().HasIndex(line))
        return nullptr;
    const float x = point.x - LineOrigin(line).x;
    for (int i = layout.Lines()[line].begin; i < layout.Lines()[line].end; ++i) {
        const TextLayout::Character& character = layout.Characters()[i];
        // The spacing counts as part of the character before it, so there are no dead gaps between
        // characters.
        if (x >= character.x && x < character.x + character.advance + static_cast<float>(mSpacingX))
            return &character;
    }
    return nullptr;
}

std::string Label::LinkAt(const Vector3& worldPoint) const {
    const TextLayout::Character* character = CharacterAt(worldPoint);
    if (!character || character->style.link < 0)
        return "";
    // The style holds the byte offset of the link's opening symbol, which is parsed again here.
    // The target is a view into mText, so it is copied for the caller.
    return std::string(Markup::ParseSymbol(mText, character->style.link).target);
}

int Label::CharacterIndexAt(const Vector3& worldPoint) const {
    const TextLayout::Character* character = CharacterAt(worldPoint);
    return character ? character->offset : 0;
}

void Label::CollectStrokes(List<Stroke>& strokes) const {
    const TextLayout& layout = Layout();
    // Arrange clears the layout when there is no typeface. This return catches that before Face is
    // dereferenced.
    if (layout.Lines().empty())
        return;
    Typeface& face = *Face();
    const float density = PixelDensity();
    // Rounds to whole screen pixels: at a density of 2, 3.3 units become 7 pixels, or 3.5 units.
    const auto snap = [density](float units) { return Math::Round(units * density) / density; };
    const float size = static_cast<float>(layout.FontSize());
    const int shown = mVisibleCharacters < 0 ? layout.Characters().Count() : mVisibleCharacters;

    for (int index = 0; index < layout.Lines().Count(); ++index) {
        const TextLayout::Line& line = layout.Lines()[index];
        const Vector2 origin = LineOrigin(index);
        // Snapped once for the whole line, so that its glyphs share one baseline.
        const float baseline = snap(origin.y - face.Ascent(layout.FontSize()));
        const auto add = [&](const Rect& quad, const Rect& uv, float slant, const TextStyle& style) {
            const Vector2 edges(quad.y, quad.YMax());
            // Relative to a line one font size tall: at size 20 with the top at 0, edges at -15
            // and -5 give 0.25 and 0.75.
            const Vector2 heights = (edges - Vector2::One() * (origin.y - size)) / size;
            // Italics lean about the baseline: an edge 10 units above it moves 2 to the right, one
            // below it moves left.
            strokes.Add({quad, uv, (edges - Vector2::One() * baseline) * slant, heights, &style});
        };
        // The limit may exceed the number of characters, so the line's end bounds it.
        for (int i = line.begin; i < Math::Min(line.end, shown); ++i) {
            const TextLayout::Character& character = layout.Characters()[i];
            const TextStyle& style = character.style;
            // Characters that start at or past the line's measured width get neither a glyph nor
            // rules.
            if (character.code == '\n' || character.x >= line.width)
                continue;
            const float rise = style.script == 0 ? 0 : (style.script > 0 ? kSuperscriptRise : kSubscriptRise) * size;
            const Vector2 pen(snap(origin.x + character.x), baseline + snap(rise));
            // Asking for an image may add the glyph to the font's texture and so raise the sheet
            // version that OnFill watches. Without an image, the rules below are still drawn.
            if (const auto image = face.Image(character.code, character.size, style.bold, density))
                add({image->quad.Position() + pen, image->quad.Size()}, image->uv, style.italic ? kItalicSlant : 0,
                    style);

            const auto addRule = [&](float height) {
                // Reaches over the spacing, so that the rules of neighbouring characters join.
                const float end = snap(origin.x + character.x + character.advance + static_cast<float>(mSpacingX));
                // At size 8 and density 1 the thickness of 0.48 would round to nothing, so one
                // pixel is the least.
                const float thickness = Math::Max(snap(kRuleThickness * size), 1 / density);
                // The UV rectangle has no size, so all corners sample the same solid spot. The
                // height counts from the baseline without the script's rise, which keeps a rule
                // level across superscripts.
                add({pen.x, baseline + snap(height * size), end - pen.x, thickness}, {face.SolidUV(), {}}, 0, style);
            };
            if (style.underline)
                addRule(kUnderlineRise);
            if (style.strike)
                addRule(kStrikeRise);
        }
    }
}

void Label::AddCopy(WidgetGeometry& geometry, const List<Stroke>& strokes, const Vector2& offset, const Color& top,
                    const Color& bottom) const {
    const float alpha = FinalAlpha();
    for (const Stroke& stroke : strokes) {
        // Of the character's own colour only the alpha counts, so coloured text casts a copy in
        // the effect's colour that fades with it.
        const Color fade(1, 1, 1, alpha * stroke.style->color.a);
        stroke.AddTo(geometry, offset, top * fade, bottom * fade);
    }
}

void Label::AddEffects(WidgetGeometry& geometry, const List<Stroke>& strokes) const {
    for (int i = 0; i < CopyCount(mEffectStyle); ++i) {
        // A distance of (2, 1) puts a shadow at (2, -1), as y runs upwards. An outline adds (-2,
        // 1), (2, 1) and (-2, -1).
        AddCopy(geometry, strokes, Vector2::Scale(mEffectDistance, kEffectDirections[i]), mEffectColor,
                mEffectGradient ? mEffectBottomColor : mEffectColor);
    }
    const auto addShadow = [&](ExtraEffect style, const Vector2& distance, const Color& color) {
        if (style == ExtraEffect::Shadow)
            AddCopy(geometry, strokes, {distance.x, -distance.y}, color, color);
    };
    addShadow(mSecondEffectStyle, mSecondEffectDistance, mSecondEffectColor);
    addShadow(mThirdEffectStyle, mThirdEffectDistance, mThirdEffectColor);
}

void Label::AddText(WidgetGeometry& geometry, const List<Stroke>& strokes) const {
    // Glyphs have no colour of their own for a shader to darken, so the lowlight is worked out here.
    const bool dimmed = IsLowlight() && IsShaderMarker(Tint());
    const float brightness = dimmed ? Intensity() * kLowlightBrightness : Intensity();
    // Alpha is set after the brightness is multiplied in, so dimming darkens the text without
    // making it more transparent.
    const Color tint = ((dimmed ? PlainTint() : Tint()) * brightness).WithAlpha(FinalAlpha());
    for (const Stroke& stroke : strokes) {
        const TextStyle& style = *stroke.style;
        // Text that ignores the label's colour still takes its alpha, and so fades along with the
        // label.
        const Color color = style.color * (style.ignoreColor ? Color::White().WithAlpha(tint.a) : tint);
        stroke.AddTo(geometry, {}, mApplyGradient ? color * mGradientTop : color,
                     mApplyGradient ? color * mGradientBottom : color);
    }
}

void Label::OnFill(WidgetGeometry& geometry) {
    // Shared by all labels to reuse its memory, so it holds nothing of use between calls.
    static List<Stroke> strokes;
    // When the glyph sheet grows on the way, the UVs gathered before are spoilt.
    constexpr int kMostAttempts = 3;
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        // Read before gathering, so that a change during it shows in the comparison below.
        const uint32_t sheetVersion = Font::SheetVersion();
        strokes.clear();
        CollectStrokes(strokes);
        if (Font::SheetVersion() == sheetVersion)
            break;
    }

    // Must match what AddEffects and AddText write. An outline with one extra shadow makes 1 + 4 +
    // 1 = 6 copies, so 10 strokes need 240 vertices.
    const int copies = 1 + CopyCount(mEffectStyle) + (mSecondEffectStyle == ExtraEffect::Shadow ? 1 : 0) +
                       (mThirdEffectStyle == ExtraEffect::Shadow ? 1 : 0);
    if (const int vertexCount = 4 * copies * strokes.Count();
        geometry.verts.capacity() < static_cast<size_t>(vertexCount))
        CachedGeometries::PullFromCachedGeometries(vertexCount, geometry);
    // Effects go in before the text, so that they lie beneath it.
    AddEffects(geometry, strokes);
    AddText(geometry, strokes);
}

void Label::OnEnable() {
    Widget::OnEnable();
    LiveList<Label>::Instance().Add(this);
    MarkAsChanged();
}

void Label::OnDisable() {
    Widget::OnDisable();
    LiveList<Label>::Instance().Remove(this);
}

} // namespace Host
