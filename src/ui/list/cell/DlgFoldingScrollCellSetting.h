#pragma once

#include "ui/list/cell/DlgScrollCellSetting.h"

namespace UEDialog {

/// A cell that unfolds a block of further content while it is selected. Main thread only.
class DlgFoldingScrollCellSetting : public DlgScrollCellSetting {
public:
    using OnEctendDelegate = Delegate<void(bool isExtend)>;

    /// The content block. Its alpha and scale tweens open it when played forward.
    UE_SAVED Handle<Transform> _tweenTrans;
    UE_SAVED bool _enableFolding = true;

    /// Folded, or on the way there.
    bool IsFolding = true;
    bool IsFoldingFinished = false;

    void OnSelected(bool isSelected) override;
    /// An unfolded cell folds whatever `isSelected` says; a folded one unfolds when it is true.
    void ChangeFoldState(bool isSelected);
    void PlayExtendTween(bool isForward);
    void PlayTweenCallback();
    virtual void OnExtend(bool isExtend);
    void OnExtendFinished(bool isExtend);
    void ShowTweenObj(bool isShow);
    void SetFoldingTime(float seconds);
    /// Runs when a fold or unfold starts.
    void SetOnExtendCallback(const OnEctendDelegate& callback);

protected:
    void OnInit() override;
    void OnRelease() override;

private:
    /// Answers whether the tweens ended within the call, which is then not yet reported.
    bool StartTweens(bool isExtend);
    void TellViewAndTurn(bool isExtend);

    Handle<Tween> mTweenAlpha;
    Handle<Tween> mTweenScale;
    OnEctendDelegate mOnExtendDelegate;
    bool mIsStartingTweens = false;
    bool mHeardFinishWhileStarting = false;
};

} // namespace UEDialog
