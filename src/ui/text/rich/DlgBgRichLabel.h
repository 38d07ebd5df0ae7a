#pragma once

#include "ui/text/label/DlgBgLabel.h"

namespace Host {
class Atlas;
}

namespace UEDialog {

class DlgRichLabel;

/// Fits a background to the rich label on the object of `_label`.
class UE_SCRIPT DlgBgRichLabel : public DlgBgLabel {
public:
    /// Holds the label and the background, and is moved so that the block sits by `pivot`.
    UE_SAVED Handle<Transform> Offset;
    /// Handed to the rich label when that is first looked up.
    UE_SAVED float SpriteAnimDeltaTime = 0.2f;
    UE_SAVED bool TestOnStart = false;
    UE_SAVED std::string TestLabel = "test";

    void SetText(const std::string& text) override;
    void _UpdateView() override;
    using DlgBgLabel::SetWidget;
    void SetWidget() override;
    Vector3 GetOffsetPositionByPivot(int width, int height) const;
    Handle<DlgRichLabel> GetRichLabel();
    /// For the next text.
    void SetAtlas(const Handle<Atlas>& atlas);
    /// Only moves the background under `Offset`, or out of it.
    void SetAutoWidth(bool isAutoWidth);
    void BeginTypewriterEffect();
    void FinishTypewriterEffect();

protected:
    void Start() override;

private:
    std::string mText;
    Handle<DlgRichLabel> mRichLabel;
};

} // namespace UEDialog
