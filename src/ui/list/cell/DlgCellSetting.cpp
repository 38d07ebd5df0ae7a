/*
 * Runs one cell of a list view: its selection look, clicks, entry animation and effects. InitCell
 * prepares the cell for an item, clicks go to the owner's callback or to the view under test, and
 * each tick may switch effects by visibility. Selection changes fall into two groups, ordinary
 * ones and the marker that can slide to another cell, and they are applied by separate methods.
 * Cells can be reused, so hiding and releasing clear what belonged to the former item, while
 * component lookups are kept.
 */
#include "ui/list/cell/DlgCellSetting.h"

#include "host/object/Scene.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "ui/dialog/UEUITools.h"
#include "ui/list/view/DlgRecycleScrollView.h"

namespace UEDialog {
namespace {

// Divides _selectChanges between ApplySelectChange and ApplySelectTweenChange; each entry is
// handled by exactly one of them.
bool IsMarker(const SelectChange& change) {
    return change._selectType == SelectChange::SelectType::TweenSelect;
}

} // namespace

void DlgCellSetting::Index(int index) {
    mIndex = index;
    if (IndexLabel)
        IndexLabel->Text(std::to_string(index));
}

void DlgCellSetting::Selected(bool isSelected) {
    mSelected = isSelected;
    OnSelected(isSelected);
}

void DlgCellSetting::InitCell(bool isSelected) {
    Selected(isSelected);
    SetOnClickCallback({this, &DlgCellSetting::ClickCell});
    SetOnLongPressCallback({this, &DlgCellSetting::LongPressCell});
    // The flag is set on the first pass, so later items reuse the scroll view and buttons found
    // then. Children added afterwards are not in mDlgBtns.
    if (!std::exchange(mIsResInited, true)) {
        mParentScrollView = GetComponentInParent<DlgScrollView>(true);
        mDlgBtns = GetComponentsInChildren<DlgButton>(true);
    }
    Init();
}

void DlgCellSetting::HandleSorceCell(const Handle<Transform>& parent) {
    Show(false);
    if (OwnTransform().Parent() != parent)
        SetParent(parent);
    InitAllActiveObjOriInfo(parent);
}

void DlgCellSetting::InitAllActiveObjOriInfo(const Handle<Transform>& parent) {
    for (SelectChange& change : _selectChanges) {
        change.InitActiveObjOriInfo(parent);
        change.SelectActiveObjOrOthers(true, false);
    }
}

// Builds a new list on each call and leaves out markers without a target or without a
// PositionTween.
List<Handle<PositionTween>> DlgCellSetting::MarkerSlides() const {
    List<Handle<PositionTween>> slides;
    for (const SelectChange& change : _selectChanges) {
        if (!IsMarker(change) || !change._target)
            continue;
        if (const Handle<PositionTween> slide = change._target->GetComponent<PositionTween>())
            slides.Add(slide);
    }
    return slides;
}

void DlgCellSetting::OnSelected(bool isSelected) {
    // A callback replaces the default look entirely: the ordinary changes are then applied only if
    // the callback sees to it.
    if (mOnSelectCellCallback)
        mOnSelectCellCallback(isSelected);
    else
        ApplySelectChange(isSelected);
}

void DlgCellSetting::ApplySelectChange(bool isSelected) {
    for (SelectChange& change : _selectChanges) {
        if (!IsMarker(change))
            change.Select(isSelected);
    }
}

void DlgCellSetting::ApplySelectTweenChange(bool isSelected) {
    for (SelectChange& change : _selectChanges) {
        if (IsMarker(change))
            change.Select(isSelected);
    }
}

// Covers markers as well as ordinary changes, unlike the two Apply methods.
void DlgCellSetting::UnSelectAllActiveObjOrOthers(bool isActiveObj) {
    for (SelectChange& change : _selectChanges)
        change.SelectActiveObjOrOthers(isActiveObj, false);
}

bool DlgCellSetting::HasChangeSelectTween() const {
    return std::ranges::any_of(_selectChanges, IsMarker);
}

bool DlgCellSetting::CanSlideMarker() const {
    return !MarkerSlides().empty();
}

// Moves the marker by deltaPos and reports the end through the callback. Without a usable slide
// the callback is neither stored nor called, which CanSlideMarker can tell beforehand. If no
// animation is wanted, or one fails to start, the callback runs at once and the remaining slides
// are skipped.
void DlgCellSetting::PlaySelectChangeTween(const Vector3& deltaPos, const Delegate<void()>& callback,
                                           bool isTweenChange) {
    for (const Handle<PositionTween>& slide : MarkerSlides()) {
        if (!slide)
            continue;
        // Remembered so that Show(false) can finish a slide that is still running.
        mTweenSelectCallback = callback;
        if (!isTweenChange)
            return callback();
        // Starts from where the marker is now: at local x 40 with a delta of 100 it runs from 40
        // to 140.
        slide->from = slide->OwnTransform().LocalPosition();
        slide->to = slide->from + deltaPos;
        slide->onFinished.Set(callback);
        if (!UEUITools::PlayTween(slide->GetSceneObject(), kSlideTweenGroup, true, nullptr, false, false))
            return callback();
    }
}

void DlgCellSetting::StopAllSelectChangeTween() {
    for (const Handle<PositionTween>& slide : MarkerSlides()) {
        slide->ResetToBeginning();
        slide->Enabled(false);
    }
    // Dropped without being called, so a stopped slide does not report an end.
    mTweenSelectCallback.Reset();
}

void DlgCellSetting::ClickCell() {
    // In a view under test the click selects the cell directly and bypasses the owner's click
    // callback.
    if (ParentView && ParentView->IsTesting)
        ParentView->SelectCell(mIndex, true, true);
    else
        OnClickCell();
}

void DlgCellSetting::OnClickCell() {
    mOnClickCellCallback();
}

void DlgCellSetting::LongPressCell() {
    if (ParentView)
        ParentView->LongPressCell(mIndex, true);
}

void DlgCellSetting::ProcessAllDefaultTween() {
    if (ParentView)
        ProcessAllTween(kEntryTweenGroup);
}

// Sets the staggered delays from authored values, which come from two places. In a dynamic grid
// they are read from the source cell's tweens; elsewhere the cell remembers its own.
void DlgCellSetting::ProcessAllTween(int tweenGroupID) {
    const Handle<DlgDynGridViewBase> view = As<DlgDynGridViewBase>(ParentView);
    if (!view) {
        for (const Handle<Tween>& tween : GetComponentsInChildren<Tween>(true)) {
            // Stagger overwrites tween->delay, so the authored delay is saved on first sight. With
            // 0.1 authored, index 3 and a step of 0.05, the delay is 0.25 on every run; reading it
            // back instead would give 0.4 on the second.
            if (!mAuthoredDelays.Contains(tween))
                mAuthoredDelays[tween] = tween->delay;
            Stagger(*tween, mAuthoredDelays[tween]);
        }
        return;
    }

    if (!mTweens)
        mTweens = GetComponentsInChildren<Tween>(true);
    const List<Handle<Tween>>& sources = view->GetSourceCellTweens();
    // Tweens are paired by position in the two lists, so with different counts no pair can be
    // relied on and nothing is changed.
    if (sources.Count() != mTweens->Count())
        return;
    for (int i = 0; i < sources.Count(); ++i)
        PreproccessTween((*mTweens)[i], sources[i], tweenGroupID);
}

void DlgCellSetting::PreproccessTween(const Handle<Tween>& destTween, const Handle<Tween>& sourceTween,
                                      int tweenGroupID) {
    if (!destTween || !sourceTween || destTween->tweenGroup != tweenGroupID)
        return;
    Stagger(*destTween, sourceTween->delay);

    // A movement of the whole cell is authored as an offset from wherever the cell lies.
    const Handle<PositionTween> move = As<PositionTween>(destTween);
    const Handle<PositionTween> authored = As<PositionTween>(sourceTween);
    // Applies only to a tween on the cell's own object; tweens on children keep their own ends.
    // The sums start from the source's values, so repeated runs do not add up: an authored y from
    // -50 to 0 in a cell at -200 becomes -250 to -200.
    if (move && authored && &move->OwnObject() == &OwnObject()) {
        const Vector3 place = move->worldSpace ? OwnTransform().Position() : OwnTransform().LocalPosition();
        move->from = authored->from + place;
        move->to = authored->to + place;
    }
}

void DlgCellSetting::Stagger(Tween& tween, float authoredDelay) {
    // Cell 0 keeps the authored delay and each following index waits one _animDiffTime longer.
    tween.delay = authoredDelay + static_cast<float>(mIndex) * _animDiffTime;
    tween.onFinished.Set({this, &DlgCellSetting::OnDefaultTweenFinish});
}

void DlgCellSetting::OnDefaultTweenFinish() {
    mOnDefaultTweenFinishCallback();
}

void DlgCellSetting::SetLocalPos(const Vector3& localPos) {
    OwnTransform().LocalPosition(localPos);
}

Vector2 DlgCellSetting::GetCellSize() const {
    const Handle<DlgGridView> view = As<DlgGridView>(ParentView);
    // Zero when the cell has no parent view or its view is not a DlgGridView.
    return view ? view->_cellSize : Vector2();
}

Vector2 DlgCellSetting::GetCenterPos() const {
    return OwnTransform().LocalPosition().XY();
}

DlgCellSetting::FlatCorners DlgCellSetting::GetCorners(bool isLocal) const {
    const Vector2 half = GetCellSize() / 2 - Vector2::One() * CELL_CORNER_DIFF;
    // Runs from lower left through upper left and upper right to lower right, centred on the
    // cell's origin. For a 100 by 40 cell, half is (50, 20) less CELL_CORNER_DIFF on each axis.
    FlatCorners corners{-half, Vector2(-half.x, half.y), half, Vector2(half.x, -half.y)};
    if (!isLocal) {
        for (Vector2& corner : corners)
            corner = OwnTransform().TransformPoint(Vector3(corner)).XY();
    }
    return corners;
}

bool DlgCellSetting::IsVisibleInView() {
    const Handle<DlgScrollView> own = As<DlgScrollView>(ParentView);
    // The assigned view comes first, then the scroll view found among the parents. With neither,
    // the cell counts as visible.
    const Handle<DlgScrollView> view = own ? own : mParentScrollView;
    return !view || view->IsCellVisibleInView(this);
}

bool DlgCellSetting::ExistEffect() const {
    // Buttons hidden by ShowAllEffect count whatever HasEffect now says. Tick asks here before it
    // calls ShowAllEffect, so a false answer would leave them hidden.
    return !mButtonsWithHiddenEffect.empty() ||
           std::ranges::any_of(EffectNodes, [](const Handle<SceneObject>& node) { return bool(node); }) ||
           std::ranges::any_of(mDlgBtns, [](const Handle<DlgButton>& button) { return button && button->HasEffect(); });
}

void DlgCellSetting::ShowAllEffect(bool isShow) {
    for (const Handle<SceneObject>& node : EffectNodes) {
        if (node)
            node->SetActive(isShow);
    }
    if (isShow) {
        // Restores just the buttons that were hidden here, and empties the list before the loop
        // runs.
        for (const Handle<DlgButton>& button : std::exchange(mButtonsWithHiddenEffect, {})) {
            if (button)
                button->ShowEffectNode(true);
        }
        return;
    }
    for (const Handle<DlgButton>& button : mDlgBtns) {
        if (!button || !button->HasEffect())
            continue;
        // Tick may hide again on every frame out of view, so a button is listed only once.
        if (!mButtonsWithHiddenEffect.Contains(button))
            mButtonsWithHiddenEffect.Add(button);
        button->ShowEffectNode(false);
    }
}

void DlgCellSetting::SetOnClickCellCallback(const ButtonDelegate& callback) {
    mOnClickCellCallback = callback;
}

void DlgCellSetting::SetOnSelectCellCallback(const CellSelectDelegate& callback) {
    mOnSelectCellCallback = callback;
}

void DlgCellSetting::SetOnDefaultTweenFinishCallback(const Delegate<void()>& callback) {
    mOnDefaultTweenFinishCallback = callback;
}

void DlgCellSetting::SetBeforeCreateCellCallback(const Delegate<void()>& callback) {
    mBeforeCreateCellCallback = callback;
}

void DlgCellSetting::InvokeBeforeCreateCellCallback() {
    // Taken out of the member before the call, so it runs once per setting, and one set during the
    // call is not lost.
    std::exchange(mBeforeCreateCellCallback, nullptr)();
}

void DlgCellSetting::Show(bool isShow) {
    if (!isShow) {
        // The slide ends first: were it docked here afterwards, the shared marker would die with the cell.
        std::exchange(mTweenSelectCallback, nullptr)();
        // Goes straight to the select changes, past mOnSelectCellCallback, so the look is cleared
        // even where an owner handles selection.
        ApplySelectTweenChange(false);
        ApplySelectChange(false);
    }
    DlgButton::Show(isShow);
}

void DlgCellSetting::SetGray(bool isGray, bool forceSet) {
    // In a recycling view the state is set even if forceSet is false.
    DlgButton::SetGray(isGray, forceSet || As<DlgRecycleScrollView>(ParentView));
}

void DlgCellSetting::ClearAllChanges() {
    ApplySelectChange(false);
    // The cell is a button too and may be in its own list; removing it keeps a later
    // ShowAllEffect(true) from turning its effect on again.
    mButtonsWithHiddenEffect.Remove(this);
    DlgButton::ClearAllChanges();
}

bool DlgCellSetting::RequireSameObjectName() const {
    return false;
}

std::string DlgCellSetting::GetDefaultSoundName() const {
    return msCellDefaultSound;
}

std::string DlgCellSetting::ToString() const {
    return UEUITools::GetHierarchy(GetSceneObject(), true) + " : " + std::to_string(mIndex);
}

void DlgCellSetting::Tick() {
    DlgButton::Tick();
    // The flag is tested first, which spares other cells the search through nodes and buttons on
    // each tick.
    if (HideOutofViewEffect && ExistEffect())
        ShowAllEffect(IsVisibleInView());
}

void DlgCellSetting::OnRelease() {
    DlgButton::OnRelease();
    // They belong to the item that it showed last.
    mButtonsWithHiddenEffect.Clear();
    // mIsResInited is left set, so a reused cell keeps its component lookups.
    mIsInited = false;
}

void DlgTabCellSetting::Init(const std::string& name) {
    if (_name)
        _name->Text(name);
}

} // namespace UEDialog
