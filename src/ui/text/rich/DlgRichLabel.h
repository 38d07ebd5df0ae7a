#pragma once

#include "ui/dialog/setting/DlgViewBaseSetting.h"
#include "ui/text/rich/RichTextProcessing.h"

namespace UEDialog {

/// Shows a rich text. The label on its object stays disabled and only sets the look; a centre pivot on it centres the
/// lines and the block.
class UE_SCRIPT DlgRichLabel : public DlgViewBaseSetting {
public:
    UE_SAVED Handle<Atlas> atlas;
    /// Seconds a frame.
    UE_SAVED float spriteAnimDeltaTime = 0.2f;
    UE_SAVED RichTextProcessing::SpriteSize spriteSize;
    UE_SAVED bool UseResPool = true;
    /// Lays out the label's own text before the first tick.
    UE_SAVED bool UpdateOnStart = false;

    void Init() override;
    void _UpdateView() override;
    /// Laid out now, or when its object is next enabled.
    void SetText(const std::string& text);
    int GetWidth() const;
    int GetHeight() const;

    // These three do nothing before `Init`.
    void BeginTypewriterEffect();
    void FinishTypewriterEffect();
    void SetTypewriterFinishCallBack(const Delegate<void()>& callback);
    /// Counts only before the first text.
    void SetTypewriterEffectSpeed(int charsPerSecond);

protected:
    void Start() override;

private:
    void AdoptLabel();

    Handle<Label> mLabel;
    Handle<RichTextProcessing> mTextProc;
    std::string mText;
    bool mIsCenterShow = false;
    /// Where the centre of a centred block belongs.
    Vector3 mOrgPos;
};

} // namespace UEDialog
