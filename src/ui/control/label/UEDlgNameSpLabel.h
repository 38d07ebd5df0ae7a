/*
 * Declares a name label control whose sprites are handed out as controls that a script can pass
 * back for removal.
 */
#pragma once

#include "ui/control/UEDlgViewBase.h"
#include "ui/control/widget/UEDlgSprite.h"

namespace UEDialog {

class DlgNameSpLabel;

/// The control over a name with rows of sprites. It owns the controls of those sprites.
class UE_SCRIPT UEDlgNameSpLabel : public UEDlgViewBase {
public:
    using UEDlgViewBase::UEDlgViewBase;

    // An empty optional goes through to the label unchanged.
    void SetName(const std::optional<std::string>& str);
    void SetEffect(int effectType);
    void SetNameLabelColor(const Color& color);
    void ShowBg(bool isShow);

    // A null atlas is passed on to the label as it is.
    Ref<UEDlgSprite> AddLeftSp(const std::string& spName, const Handle<Atlas>& atlas = nullptr);
    Ref<UEDlgSprite> AddRightSp(const std::string& spName, const Handle<Atlas>& atlas = nullptr);
    void RemoveSp(const Ref<UEDlgSprite>& sp);
    void Clear();

protected:
    Handle<DlgNameSpLabel> mNameSpLabel() const;
    void OnRelease() override;

private:
    // Wraps a sprite the label has just returned, stores the control in `row` and returns that
    // same control.
    Ref<UEDlgSprite> Adopt(List<Ref<UEDlgSprite>>& row, const Handle<Component>& sprite);

    // Kept in the order of adding.
    List<Ref<UEDlgSprite>> mLeftSpList;
    List<Ref<UEDlgSprite>> mRightSpList;
};

} // namespace UEDialog
