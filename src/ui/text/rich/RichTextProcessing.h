#pragma once

#include "host/math/Math.h"
#include "host/object/Behaviour.h"
#include "ui/text/rich/RichTextParser.h"

namespace Host {
class Atlas;
class AtlasSprite;
class Label;
class Typewriter;
class Widget;
} // namespace Host

namespace UEDialog {

class UIResPool;

/// Lays a rich text out as label and sprite pieces under the child "Content", downward from its own position. The
/// label on its object is the pattern for the pieces, and its width is that of a line. Main thread only.
class UE_SCRIPT RichTextProcessing : public Behaviour {
public:
    enum class SpriteSizeType : int32_t {
        Original,
        /// A square of the font size.
        Label,
        Custom,
    };

    struct UE_SCRIPT UE_RECORD UE_BY_REFERENCE SpriteSize {
        SpriteSizeType sizeType = SpriteSizeType::Original;
        Vector2 customSize;
        /// From the top of its line to a `Custom` sprite.
        int localYOffset = 0;
    };

    /// Texts may come from other players, and glyphs take room in the font's texture.
    static constexpr int kLargestFontSize = 256;

    Delegate<void()> TypewriterFinishCallBack;
    bool UseResPool = true;

    /// An empty text leaves the layout as it is. Any other ends a running reveal, without its callback.
    void SetText(const std::string& text, const Handle<Atlas>& atlas, bool isCenter);
    int GetWidth() const;
    int GetHeight() const;
    /// Seconds a frame.
    UE_PROPERTY float SpriteAnimDeltaTime() const { return mSpriteAnimDeltaTime; }
    UE_PROPERTY void SpriteAnimDeltaTime(float seconds) { mSpriteAnimDeltaTime = seconds; }
    void SetSpriteSize(const SpriteSize& spriteSize) { mSpriteSize = spriteSize; }

    /// Hides the pieces and reveals them one after another.
    void BeginTypewriterEffect();
    /// Shows everything. A running reveal ends, and calls back.
    void FinishTypewriterEffect();
    bool IsPlayingTypewritingEffect() const { return mIsPlayingTypewritingEffect; }
    void ShowAll(bool isShow);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct RichWidget {
        float posX = 0;
        Handle<Widget> widget;
        RichTextInfoType type = RichTextInfoType::Invalid;
    };
    struct RichLine {
        bool isEmpty = true;
        int height = 0;
        /// With the gap after its last piece.
        int width = 0;
        List<RichWidget> richWidgetList;
    };

    bool TryInit();
    void Reset();
    void CreateAll(const List<RichTextStruct>& runs);
    void CreateTextLabel(const std::string& text, int fontSize);
    /// Places what fits of `run` on the current line, and answers what is left for the next.
    std::string PlaceText(const std::string& run, int fontSize);
    /// Cuts the label's text down to what fits the rest of the line. False when nothing does.
    bool FitToLine(Label& label) const;
    void CreateSprite(const std::string& name);
    void SetSprite(const Handle<AtlasSprite>& sprite, const std::string& name) const;
    void OpenLine();
    void AddToLine(const Handle<Widget>& widget, RichTextInfoType type, float width);
    void Sort();
    void CenterContent();

    void MakeTemplates();
    Handle<SceneObject> CreateTemplate(const std::string& name, const Handle<SceneObject>& source);
    Ref<UIResPool> CreatePool(const std::string& holderName, const Handle<SceneObject>& source);
    Handle<SceneObject> TakePiece(const Ref<UIResPool>& pool, const Handle<SceneObject>& source);
    Handle<Label> CreateLabel(int fontSize);
    void ReleaseRes(const Handle<Widget>& widget);
    /// A pooled label goes back with the template's text, font size, layout, size and place.
    void ResetToTemplate(Label& label) const;

    List<Handle<Widget>> Pieces() const;
    float GetCharTypewritingTime() const;
    Routine PlayTypewriterEffect();
    /// Answers whether a reveal was running.
    bool StopReveal();

    Handle<Atlas> mAtlas;
    Handle<SceneObject> mSourceLabelObj;
    Handle<Label> mSourceLabel;
    Handle<SceneObject> mSourceSpriteObj;
    Handle<SceneObject> mContentParent;
    Ref<UIResPool> mResPoolLabel;
    Ref<UIResPool> mResPoolSprite;

    // Taken from the own label at the first text.
    bool mIsInited = false;
    int mDepth = 0;
    int mLabelHeight = 0;
    int mLabelSpacingX = 0;
    int mLabelSpacingY = 0;
    float mLineWidth = 0;
    bool mResizeFreely = false;

    SpriteSize mSpriteSize;
    float mSpriteAnimDeltaTime = 0.2f;
    List<RichLine> mRichLineList;
    /// The pen on the last line.
    float mPositionX = 0;
    bool mIsPlayingTypewritingEffect = false;
};

} // namespace UEDialog
