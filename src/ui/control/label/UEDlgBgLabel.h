#pragma once

#include "ui/control/UEDlgViewBase.h"

namespace Host {
class Atlas;
}

namespace UEDialog {

class DlgBgLabel;
class DlgBgRichLabel;

/// The control over a label with a fitted background. Its sizes are the background's.
class UE_SCRIPT UEDlgBgLabel : public UEDlgViewBase {
public:
    using UEDlgViewBase::UEDlgViewBase;

    void SetText(const std::string& text);
    int GetWidth() const;
    int GetHeight() const;
    void SetBgColor(const Color& color);

protected:
    Handle<DlgBgLabel> mBgLabel() const;
};

/// The same over a rich text.
class UE_SCRIPT UEDlgBgRichLabel : public UEDlgBgLabel {
public:
    using UEDlgBgLabel::UEDlgBgLabel;

    /// Seconds a frame. A change comes too late once the rich label was first used.
    UE_PROPERTY float SpriteAnimDeltaTime() const;
    UE_PROPERTY void SpriteAnimDeltaTime(float seconds);
    void SetAtlas(const Handle<Atlas>& atlas);
    void BeginTypewriterEffect();
    void FinishTypewriterEffect();

protected:
    Handle<DlgBgRichLabel> mBgRichLabel() const;
};

} // namespace UEDialog
