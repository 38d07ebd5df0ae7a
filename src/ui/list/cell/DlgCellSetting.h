#pragma once

#include "host/object/SceneObject.h"
#include "ui/text/button/DlgButton.h"

#include <array>

namespace Host {
class Label;
class PositionTween;
class Tween;
} // namespace Host

namespace UEDialog {

class DlgCellViewBase;
class DlgScrollView;

/// The setting on the root of one cell of a list: a button with an item index and a selected look. A click does not
/// select it; whoever hears the click decides. Main thread only.
class DlgCellSetting : public DlgButton {
public:
    using CellSelectDelegate = Delegate<void(bool isSelected)>;
    /// Bottom-left, top-left, top-right, bottom-right.
    using FlatCorners = std::array<Vector2, 4>;

    /// How far the corner points lie inside the cell's edges.
    static constexpr float CELL_CORNER_DIFF = 2.5f;
    /// The tween groups of the cells' entry, of a folding cell's content, and of the selection marker's slide.
    static constexpr int kEntryTweenGroup = -1;
    static constexpr int kFoldTweenGroup = -2;
    static constexpr int kSlideTweenGroup = -3;

    /// Applied while it is selected. Those of the kind `TweenSelect` are markers, which slide from cell to cell.
    UE_SAVED List<SelectChange> _selectChanges;
    /// Parts that are addressed by their position.
    UE_SAVED List<Handle<SceneObject>> _cellComponents;
    UE_SAVED Handle<Label> IndexLabel;
    /// Seconds by which its entry tweens are delayed for each index.
    UE_SAVED float _animDiffTime = 0;
    /// Whether its effects are hidden while it is not wholly inside its scroll view.
    UE_SAVED bool HideOutofViewEffect = false;
    UE_SAVED List<Handle<SceneObject>> EffectNodes;
    /// For template editors.
    UE_SAVED bool _showCellRange = false;

    Handle<DlgCellViewBase> ParentView;

    UE_PROPERTY int Index() const { return mIndex; }
    UE_PROPERTY void Index(int index);
    UE_PROPERTY bool Selected() const { return mSelected; }
    /// Runs `OnSelected` also when nothing changes.
    UE_PROPERTY void Selected(bool isSelected);

    /// Binds it to its item.
    void InitCell(bool isSelected);
    /// Itself and every button below it, from the first `InitCell` on.
    const List<Handle<DlgButton>>& GetButtons() const { return mDlgBtns; }

    // The source cell
    /// Hides it under `parent`, where it also parks the objects that all its clones will share.
    void HandleSorceCell(const Handle<Transform>& parent);
    void InitAllActiveObjOriInfo(const Handle<Transform>& parent);

    // Selection
    virtual void OnSelected(bool isSelected);
    /// Every change but the markers.
    void ApplySelectChange(bool isSelected);
    /// Only the markers.
    void ApplySelectTweenChange(bool isSelected);
    void UnSelectAllActiveObjOrOthers(bool isActiveObj);
    bool HasChangeSelectTween() const;
    /// Whether some marker has a position tween. Without one, `PlaySelectChangeTween` never calls back.
    bool CanSlideMarker() const;
    void PlaySelectChangeTween(const Vector3& deltaPos, const Delegate<void()>& callback, bool isTweenChange);
    void StopAllSelectChangeTween();

    // Input
    void ClickCell();
    virtual void OnClickCell();
    void LongPressCell();

    // Entry tweens
    void ProcessAllDefaultTween();
    void ProcessAllTween(int tweenGroupID);
    void PreproccessTween(const Handle<Tween>& destTween, const Handle<Tween>& sourceTween, int tweenGroupID);
    virtual void OnDefaultTweenFinish();

    // Geometry
    void SetLocalPos(const Vector3& localPos);
    /// Zero outside a grid view.
    Vector2 GetCellSize() const;
    Vector2 GetCenterPos() const;
    FlatCorners GetCorners(bool isLocal) const;
    /// True outside a scroll view.
    bool IsVisibleInView();
    bool ExistEffect() const;
    void ShowAllEffect(bool isShow);

    /// The part at `index` if it is a `T`, or else the first `T` on or below it.
    template <class T>
    Handle<T> GetCellComponent(int index) const {
        if (!_cellComponents.HasIndex(index) || !_cellComponents[index])
            return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>)
            return _cellComponents[index];
        else
            return _cellComponents[index]->GetComponentInChildren<T>(true);
    }

    void SetOnClickCellCallback(const ButtonDelegate& callback);
    /// While it is set, it alone decides what a selected cell looks like.
    void SetOnSelectCellCallback(const CellSelectDelegate& callback);
    void SetOnDefaultTweenFinishCallback(const Delegate<void()>& callback);
    void SetBeforeCreateCellCallback(const Delegate<void()>& callback);
    /// Runs it once, and forgets it.
    void InvokeBeforeCreateCellCallback();

    using DlgButton::Show;
    void Show(bool isShow) override;
    void SetGray(bool isGray, bool forceSet = false) override;
    void ClearAllChanges() override;
    bool RequireSameObjectName() const override;
    std::string GetDefaultSoundName() const override;
    std::string ToString() const;

protected:
    void Tick() override;
    void OnRelease() override;

    Handle<DlgScrollView> mParentScrollView;

private:
    /// The position tweens of the markers that have one.
    List<Handle<PositionTween>> MarkerSlides() const;
    void Stagger(Tween& tween, float authoredDelay);

    int mIndex = 0;
    bool mSelected = false;
    bool mIsResInited = false;
    List<Handle<DlgButton>> mDlgBtns;
    List<Handle<DlgButton>> mButtonsWithHiddenEffect;
    std::optional<List<Handle<Tween>>> mTweens;
    /// Seconds, for a cell that has no source cell to read them from.
    OrderedMap<Handle<Tween>, float> mAuthoredDelays;
    Delegate<void()> mTweenSelectCallback;
    ButtonDelegate mOnClickCellCallback;
    CellSelectDelegate mOnSelectCellCallback;
    Delegate<void()> mOnDefaultTweenFinishCallback;
    Delegate<void()> mBeforeCreateCellCallback;
};

/// The cell of a tab view.
class DlgTabCellSetting : public DlgCellSetting {
public:
    UE_SAVED Handle<Label> _name;

    using DlgCellSetting::Init;
    void Init(const std::string& name);
};

} // namespace UEDialog
