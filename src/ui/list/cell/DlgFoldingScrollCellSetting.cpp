#include "ui/list/cell/DlgFoldingScrollCellSetting.h"

#include "host/object/Scene.h"
#include "host/toolkit/tween/TweenPlayer.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "ui/dialog/UEUITools.h"
#include "ui/list/view/DlgFoldingScrollView.h"

namespace UEDialog {

void DlgFoldingScrollCellSetting::OnInit() {
    DlgScrollCellSetting::OnInit();
    if (const Handle<TweenPlayer> player = GetComponent<TweenPlayer>()) {
        player->trigger = TweenPlayer::Trigger::None;
        player->playDirection = TweenPlayer::Direction::Forward;
    }
    if (_tweenTrans) {
        mTweenAlpha = _tweenTrans->GetComponent<AlphaTween>();
        mTweenScale = _tweenTrans->GetComponent<ScaleTween>();
    }
    for (const Handle<Tween>& tween : {mTweenAlpha, mTweenScale}) {
        if (tween)
            tween->tweenGroup = kFoldTweenGroup;
    }
    // A cell set up again, as a pooled one taken back for a new item, starts folded: its content is hidden, and its
    // state says so, so that the first tap opens it and the view counts no unfolded cell for it.
    ShowTweenObj(false);
    IsFolding = true;
}

void DlgFoldingScrollCellSetting::OnSelected(bool isSelected) {
    DlgScrollCellSetting::OnSelected(isSelected);
    ChangeFoldState(isSelected);
}

void DlgFoldingScrollCellSetting::ChangeFoldState(bool isSelected) {
    if (!_enableFolding || (IsFolding && !isSelected))
        return;
    const bool isExtend = IsFolding;
    const bool finishedAtOnce = StartTweens(isExtend);
    TellViewAndTurn(isExtend);
    OnExtend(isExtend);
    if (finishedAtOnce)
        PlayTweenCallback();
}

bool DlgFoldingScrollCellSetting::StartTweens(bool isExtend) {
    mIsStartingTweens = true;
    mHeardFinishWhileStarting = false;
    PlayExtendTween(isExtend);
    mIsStartingTweens = false;
    // What it heard may have been the end of an interrupted play.
    const Handle<TweenPlayer> player = GetComponent<TweenPlayer>();
    return mHeardFinishWhileStarting && !(player && player->IsPlaying());
}

void DlgFoldingScrollCellSetting::TellViewAndTurn(bool isExtend) {
    // The view is told of a fold while the cell still counts as unfolded, and of an unfold once it does.
    IsFolding = false;
    const Handle<DlgFoldingScrollView> view = As<DlgFoldingScrollView>(ParentView);
    if (view)
        view->NotifyStartExtend(isExtend);
    if (isExtend) {
        if (view && view->_scrollToCellOnExtend)
            view->DelayScrollToCell(Index(), true);
        return;
    }
    if (view && view->NeedResetToEnd(Index()))
        view->DelayScrollToEnd();
    IsFolding = true;
}

void DlgFoldingScrollCellSetting::PlayExtendTween(bool isForward) {
    ShowTweenObj(true);
    if (_tweenTrans) {
        UEUITools::PlayTween(GetSceneObject(), kFoldTweenGroup, isForward,
                             {this, &DlgFoldingScrollCellSetting::PlayTweenCallback}, false, false);
    }
}

void DlgFoldingScrollCellSetting::PlayTweenCallback() {
    if (mIsStartingTweens)
        mHeardFinishWhileStarting = true;
    else
        OnExtendFinished(!IsFolding);
}

void DlgFoldingScrollCellSetting::OnExtend(bool isExtend) {
    IsFoldingFinished = false;
    ProcessAllDefaultTween();
    if (isExtend)
        ShowTweenObj(true);
    mOnExtendDelegate(isExtend);
}

void DlgFoldingScrollCellSetting::OnExtendFinished(bool isExtend) {
    IsFoldingFinished = true;
    if (!isExtend)
        ShowTweenObj(false);
}

void DlgFoldingScrollCellSetting::ShowTweenObj(bool isShow) {
    if (_tweenTrans)
        _tweenTrans->OwnObject().SetActive(isShow);
}

void DlgFoldingScrollCellSetting::SetFoldingTime(float seconds) {
    for (const Handle<Tween>& tween : {mTweenAlpha, mTweenScale}) {
        if (tween)
            tween->duration = seconds;
    }
}

void DlgFoldingScrollCellSetting::SetOnExtendCallback(const OnEctendDelegate& callback) {
    mOnExtendDelegate = callback;
}

void DlgFoldingScrollCellSetting::OnRelease() {
    DlgScrollCellSetting::OnRelease();
    mOnExtendDelegate.Reset();
}

} // namespace UEDialog
