/*
 * Drives the wrapped name label and keeps a control for each sprite added to its left or right
 * row. An add lets the label make the sprite, then wraps it in Adopt, which stores the control in
 * the matching list. Removing and clearing touch both sides, the label's sprites and the lists
 * here, or the lists would keep controls for sprites the label has dropped.
 */
#include "ui/control/label/UEDlgNameSpLabel.h"

#include "host/toolkit/widget/AtlasSprite.h"
#include "ui/text/label/DlgNameSpLabel.h"

namespace UEDialog {

Handle<DlgNameSpLabel> UEDlgNameSpLabel::mNameSpLabel() const {
    return Wrapped<DlgNameSpLabel>();
}

void UEDlgNameSpLabel::SetName(const std::optional<std::string>& str) {
    if (const Handle<DlgNameSpLabel> label = mNameSpLabel())
        label->SetName(str);
}

// The script's integer is cast as it is, so the caller must pass a valid Label::Effect value.
void UEDlgNameSpLabel::SetEffect(int effectType) {
    if (const Handle<DlgNameSpLabel> label = mNameSpLabel())
        label->SetEffect(static_cast<Label::Effect>(effectType));
}

void UEDlgNameSpLabel::SetNameLabelColor(const Color& color) {
    if (const Handle<DlgNameSpLabel> label = mNameSpLabel())
        label->SetNameLabelColor(color);
}

void UEDlgNameSpLabel::ShowBg(bool isShow) {
    if (const Handle<DlgNameSpLabel> label = mNameSpLabel())
        label->ShowBg(isShow);
}

// Returns null when there is no label, and then the list stays as it was.
Ref<UEDlgSprite> UEDlgNameSpLabel::AddLeftSp(const std::string& spName, const Handle<Atlas>& atlas) {
    const Handle<DlgNameSpLabel> label = mNameSpLabel();
    return label ? Adopt(mLeftSpList, label->AddLeftSp(spName, atlas)) : nullptr;
}

Ref<UEDlgSprite> UEDlgNameSpLabel::AddRightSp(const std::string& spName, const Handle<Atlas>& atlas) {
    const Handle<DlgNameSpLabel> label = mNameSpLabel();
    return label ? Adopt(mRightSpList, label->AddRightSp(spName, atlas)) : nullptr;
}

void UEDlgNameSpLabel::RemoveSp(const Ref<UEDlgSprite>& sp) {
    if (!sp)
        return;
    // Taken before the lists let go of the control, and with false so that this internal use logs
    // no error.
    const Handle<AtlasSprite> sprite = sp->GetUISprite(false);
    // Both lists are tried, since nothing here records which row a control belongs to.
    mLeftSpList.Remove(sp);
    mRightSpList.Remove(sp);
    if (const Handle<DlgNameSpLabel> label = mNameSpLabel())
        label->RemoveSp(sprite);
}

void UEDlgNameSpLabel::Clear() {
    if (const Handle<DlgNameSpLabel> label = mNameSpLabel())
        label->Clear();
    mLeftSpList.Clear();
    mRightSpList.Clear();
}

void UEDlgNameSpLabel::OnRelease() {
    UEDlgViewBase::OnRelease();
    for (List<Ref<UEDlgSprite>>* row : {&mLeftSpList, &mRightSpList}) {
        // The exchange empties the member before the loop starts, so a release that comes back to
        // this object finds an empty list and not the one being walked.
        for (const Ref<UEDlgSprite>& sprite : std::exchange(*row, {}))
            sprite->TryRelease();
    }
}

Ref<UEDlgSprite> UEDlgNameSpLabel::Adopt(List<Ref<UEDlgSprite>>& row, const Handle<Component>& sprite) {
    row.Add(New<UEDlgSprite>(Ref<UEDlgObjectBase>(this), sprite));
    return row.back();
}

} // namespace UEDialog
