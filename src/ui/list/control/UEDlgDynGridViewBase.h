#pragma once

#include "ui/list/control/UEDlgCellViewBase.h"

namespace UEDialog {

class DlgCircleView;
class DlgDynGridViewBase;

/// The control over a view of cloned cells.
class UE_SCRIPT UEDlgDynGridViewBase : public UEDlgCellViewBase {
public:
    using UEDlgCellViewBase::UEDlgCellViewBase;

    /// The cells are made by the next `UpdateView`. Either callback may be empty.
    virtual void InitView(int cellCount, const DelegateCellEvent& createCellCallback,
                          const DelegateCellEvent& selectCellCallback);
    /// Reports the cells and selects, without layout, scrolling or tweens.
    virtual void UpdateViewOnly(int defaultSelectedIndex);
    void SetOnUpdateViewCallback(const Delegate<void()>& callback);

    virtual Ref<UEDlgCell> AddCell();
    /// The other cells keep their `Index`. A selection moves to index 0.
    virtual void RemoveCell(const Ref<UEDlgCell>& cell);
    void ClearCellList();
    /// Renumbers the cells.
    void MoveFirstCellToEnd();

    virtual void Reposition();
    /// Whether hidden cells give up their place.
    UE_PROPERTY bool hideInactive() const;
    UE_PROPERTY void hideInactive(bool value);
    Vector3 GetNextPos(bool isLocal) const;
    std::string GetSourceCellName() const;

private:
    Handle<DlgDynGridViewBase> mDynView() const;
};

/// The control over cells on an arc. A new value takes effect at the next `InitView`.
class UEDlgCircleView : public UEDlgDynGridViewBase {
public:
    using UEDlgDynGridViewBase::UEDlgDynGridViewBase;

    UE_PROPERTY int rowCount() const;
    UE_PROPERTY void rowCount(int value);
    UE_PROPERTY float startAngle() const;
    UE_PROPERTY void startAngle(float value);
    UE_PROPERTY float deltaAngle() const;
    UE_PROPERTY void deltaAngle(float value);
    UE_PROPERTY float radius() const;
    UE_PROPERTY void radius(float value);

private:
    Handle<DlgCircleView> mGridView() const;
};

} // namespace UEDialog
