#pragma once

#include "host/math/Math.h"
#include "ui/list/view/DlgCellViewBase.h"

namespace Host {
class Tween;
}

namespace UEDialog {

class DlgGridBase;
class UIResPool;

/// A view whose cells are clones of one source cell, laid out by a grid. Main thread only.
///
/// It announces each cell to the create callback, whose receiver must run `InvokeBeforeCreateCellCallback` on it.
class DlgDynGridViewBase : public DlgCellViewBase {
public:
    enum class ViewDirection { Horizontal, Vertical };

    /// Without one, the first grid on or below the view.
    UE_SAVED Handle<DlgGridBase> _uiGridBase;
    UE_SAVED Handle<SceneObject> _sourceCellObj;
    UE_SAVED ViewDirection _direction = ViewDirection::Horizontal;
    /// Cells per line.
    UE_SAVED int _rowCount = 1;
    /// The grid's local position.
    UE_SAVED Vector2 _firstCellPos;
    /// Whether dropped cells are kept for later, instead of destroyed.
    UE_SAVED bool UseResPool = false;

    // For template editors.
    UE_SAVED bool _showCellRange = true;
    UE_SAVED float _cellCenterSize = 2;
    UE_SAVED int _testCellCount = 10;
    UE_SAVED bool _add = false;
    UE_SAVED bool _remove = false;
    UE_SAVED int _removeIndex = 0;

    using DlgCellViewBase::Init;
    /// Makes no cells yet, and keeps those that it has.
    virtual void Init(int cellCount, DelegateCellEvent createCellCallback, DelegateCellEvent selectCellCallback);
    bool CheckResourceReference() override;
    void InitSorceCell() override;
    void ChangeView() override;

    void UpdateView(int defaultSelectedIndex) override;
    /// Refills the cells where they are: no layout, scrolling or tweens.
    virtual void UpdateViewOnly(int defaultSelectedIndex);
    void _UpdateView() override;
    /// Runs in each refresh, after the selection.
    void SetOnUpdateViewCallback(const Delegate<void()>& callback);

    /// While a refresh is pending, it only notes the index for that.
    void SelectCell(int index, bool invokeCallback, bool isTweenChange) override;
    void UnSelectAll() override;

    virtual int GetCreateCellCount() const;
    virtual int GetLogicCellCount() const;
    /// Appends a clone, and binds the entry at `index`, which should be that one.
    virtual Handle<DlgCellSetting> AddCell(int index);
    virtual Handle<DlgCellSetting> AddCell();
    /// The other cells keep their `Index`. A selection moves to index 0.
    virtual void RemoveCell(int index);
    virtual void RemoveCell(const Handle<DlgCellSetting>& cell);
    /// Drops the cells, and keeps the count.
    virtual void Clear();
    /// Renumbers the cells; their names and the layout stay.
    virtual void MoveFirstCellToEnd();

    virtual void Reposition();
    /// Scrolls, in the views that can; from 0 at the start to 1.
    virtual void SetToPos(float pos);
    virtual Vector3 GetNextPos(bool isLocal);
    Vector3 GetFirstCellPos(bool isLocal) const;
    std::string GetSourceCellName() const;
    const List<Handle<Tween>>& GetSourceCellTweens() const { return mSourceCellTweens; }
    /// The grid's parent.
    UE_PROPERTY Handle<Transform> mViewParent() const;
    bool IsVertical() const { return _direction != ViewDirection::Horizontal; }

protected:
    virtual void InitCellList();
    virtual void ChangeDirection();
    virtual void ChangeCellCount();
    virtual void ChangeCellContainer();
    virtual void ChangeCell();
    virtual void _UpdateCells();
    virtual void UpdateCell(const Handle<DlgCellSetting>& cell, int index);
    /// Binds the entry at `index` to the item `realIndex`, and announces it.
    virtual void InitCell(int index, int realIndex, bool checkCurSelect);
    virtual std::string GetCellObjName(int index, int realIndex, const Handle<DlgCellSetting>& cell) const;
    void OnUpdateView() override;
    void OnRelease() override;

    Handle<DlgCellSetting> mSourceCell;
    DelegateCellEvent mCreateCellCallback;
    bool mIsUpdateOnly = false;
    bool mHasChangeSelectTween = false;

private:
    void CheckSourceCellName() const;
    void InitResPool();
    Handle<DlgCellSetting> CreateChild();
    void DestroyCell(const Handle<DlgCellSetting>& cell);

    Ref<UIResPool> mResPool;
    Handle<SceneObject> mResPoolParent;
    List<Handle<Tween>> mSourceCellTweens;
    Delegate<void()> mOnUpdateViewCallback;
};

/// Lays its cells out on an arc. The values reach the circle grid at `Init`.
class DlgCircleView : public DlgDynGridViewBase {
public:
    static constexpr float kDefaultStartAngle = 270;

    UE_SAVED float startAngle = kDefaultStartAngle;
    UE_SAVED float deltaAngle = 30;
    UE_SAVED float radius = 100;

protected:
    void ChangeCellContainer() override;
};

} // namespace UEDialog
