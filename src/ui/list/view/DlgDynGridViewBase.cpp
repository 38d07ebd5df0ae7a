/*
 * Builds a list view by cloning one source cell and binding the clones to item numbers. Init
 * checks the references and prepares the source cell, the pool and the grid, but makes no cells. A
 * refresh then grows or shrinks the list to the wanted count, binds the entries, lays them out,
 * selects one and runs the update callback. UseResPool decides both how a cell is made and how it
 * is dropped, and mIsUpdateOnly carries the kind of refresh from the request to the moment it
 * runs.
 */
#include "ui/list/view/DlgDynGridViewBase.h"

#include "core/UEMonoTools.h"
#include "host/object/Scene.h"
#include "host/toolkit/tween/Tween.h"
#include "ui/dialog/UEUITools.h"
#include "ui/effect/UIResPool.h"
#include "ui/list/cell/DlgCellSetting.h"
#include "ui/list/grid/DlgGridCircle.h"

#include <fmt/format.h>

namespace UEDialog {

void DlgDynGridViewBase::Init(int cellCount, DelegateCellEvent createCellCallback,
                              DelegateCellEvent selectCellCallback) {
    mDefaultSelectedIndex = CurSelectIndex = -1;
    mIsUpdateOnly = false;
    if (!CheckResourceReference())
        return;
    InitCellList();
    mCellCount = cellCount;
    mSelectCellCallback = std::move(selectCellCallback);
    mCreateCellCallback = std::move(createCellCallback);
    // A source object without the cell component passes the check above, which only logs it, so
    // the set-up has to stop here.
    if (!mSourceCell)
        return;
    // The source cell is prepared before the pool, which is built on it, so pooled clones come
    // from the finished state.
    InitSorceCell();
    InitResPool();
    ChangeView();
    Init();
}

void DlgDynGridViewBase::InitCellList() {
    mHasCellList = true;
}

bool DlgDynGridViewBase::CheckResourceReference() {
    if (!_sourceCellObj) {
        UELogMan::LogError("_sourceCellObj == null !");
        return false;
    }
    // Looked up once and then kept, so the name check does not run again on a later Init.
    if (!mSourceCell) {
        mSourceCell = _sourceCellObj->GetComponent<DlgCellSetting>();
        if (!mSourceCell)
            UELogMan::LogError("Cannot GetComponent on _sourceCellObj !");
        else if (!mSourceCell->HasSpecifiedControlType())
            CheckSourceCellName();
    }
    if (!_uiGridBase)
        _uiGridBase = GetComponentInChildren<DlgGridBase>(true);
    if (!_uiGridBase)
        UELogMan::LogError("_uiGrid == null");
    return bool(_uiGridBase);
}

void DlgDynGridViewBase::CheckSourceCellName() const {
    const std::string className = mSourceCell->GetControlTypeName(false, false);
    if (className.empty()) {
        UELogMan::LogWarning(fmt::format("Find no control class for cell object '{}' , Full path : ({})",
                                         mSourceCell->ObjName(), mSourceCell->FullName()));
    } else if (className != _sourceCellObj->Name()) {
        UEUITools::LogException(
            fmt::format("Cell object name '{}' must match the dialog control class name '{}' , Full path : ({})",
                        mSourceCell->ObjName(), className, mSourceCell->FullName()));
    }
}

void DlgDynGridViewBase::InitSorceCell() {
    DlgCellViewBase::InitSorceCell();
    if (!_sourceCellObj || !mSourceCell)
        return;
    // Only logged; the set-up goes on with a source cell that lies elsewhere.
    if (!UEMonoTools::IsChild(GetTransform(), mSourceCell->GetTransform()))
        UELogMan::LogError(
            "InitSorceCell Error : source cell is not child of view ! 挂点SorceCell错误，不是视图的子节点！");
    mSourceCell->HandleSorceCell(mViewParent());
    // Only now, without the shared markers, does it have the tweens that its clones will have.
    mSourceCellTweens = _sourceCellObj->GetComponentsInChildren<Tween>(true);
    mHasChangeSelectTween = mSourceCell->HasChangeSelectTween();
}

void DlgDynGridViewBase::InitResPool() {
    // An existing pool survives another Init.
    if (!UseResPool || !mSourceCell || !OwnTransform().Parent() || mResPool)
        return;
    if (!mResPoolParent) {
        mResPoolParent = UEMonoTools::NewGameObject("ResPool");
        // Being inactive, this parent keeps whatever is put under it inactive too.
        mResPoolParent->SetActive(false);
        UEMonoTools::SetChildIdentity(GetSceneObject(), mResPoolParent, true);
    }
    mResPool = New<UIResPool>(mResPoolParent, mSourceCell->GetSceneObject());
}

// Copies the saved template values into the grid. A value changed later has no effect on the grid
// until this runs again.
void DlgDynGridViewBase::ChangeView() {
    ChangeDirection();
    ChangeCellCount();
    ChangeCellContainer();
    ChangeCell();
}

void DlgDynGridViewBase::ChangeDirection() {
    if (_uiGridBase)
        _uiGridBase->arrangement =
            IsVertical() ? DlgGridBase::Arrangement::Vertical : DlgGridBase::Arrangement::Horizontal;
}

void DlgDynGridViewBase::ChangeCellCount() {
    if (_uiGridBase)
        _uiGridBase->maxPerLine = _rowCount;
}

void DlgDynGridViewBase::ChangeCellContainer() {
    if (_uiGridBase)
        _uiGridBase->OwnTransform().LocalPosition(Vector3(_firstCellPos));
}

void DlgDynGridViewBase::ChangeCell() {
    if (mSourceCell)
        mSourceCell->SetLocalPos({});
}

void DlgDynGridViewBase::UpdateView(int defaultSelectedIndex) {
    // Set before the base call, which may refresh at once or leave it pending. If several requests
    // arrive while the object is inactive, the last one decides the kind of refresh.
    mIsUpdateOnly = false;
    DlgCellViewBase::UpdateView(defaultSelectedIndex);
}

void DlgDynGridViewBase::UpdateViewOnly(int defaultSelectedIndex) {
    mIsUpdateOnly = true;
    DlgCellViewBase::UpdateView(defaultSelectedIndex);
}

void DlgDynGridViewBase::_UpdateView() {
    if (!mHasCellList)
        return UELogMan::LogError("_UpdateView error : mCellList == null");
    const int wanted = GetCreateCellCount();
    // Trims from the end, so the remaining cells keep their positions: going from 5 to 3 drops
    // positions 4 and 3. The Max stops the loop at an empty list when the wanted count is
    // negative.
    while (mCellList.Count() > Math::Max(wanted, 0))
        DestroyCell(mCellList.TakeLast());
    // A failed clone is added as an empty entry, so the loop still ends and positions still match
    // item numbers.
    while (mCellList.Count() < wanted)
        mCellList.Add(CreateChild());
    if (mCellList.Count() != wanted)
        return UELogMan::LogError("_cellCount != _cellList.Count");

    // Must come before the selection, because this gives the cells the numbers that SelectCell
    // looks for.
    _UpdateCells();
    ForEachCell([this](const Handle<DlgCellSetting>& cell) {
        cell->Init();
        if (!mIsUpdateOnly)
            cell->ProcessAllDefaultTween();
    });
    // Unlike the base refresh, this does not fall back on the current selection: a default of -1
    // clears it.
    SelectCell(mDefaultSelectedIndex, true, true);
    mOnUpdateViewCallback();
    OnUpdateView();
}

void DlgDynGridViewBase::_UpdateCells() {
    // UpdateCell reaches the create callback, which may change the list, so the count is read anew
    // on each pass.
    for (int i = 0; i < mCellList.Count(); ++i) {
        const Handle<DlgCellSetting> cell = mCellList[i];
        if (!cell)
            continue;
        if (!mIsUpdateOnly)
            cell->SetLocalPos({});
        UpdateCell(cell, i);
    }
    if (!mIsUpdateOnly) {
        // The layout comes first, so that the scroll to the start works on the new cell positions.
        Reposition();
        SetToPos(0);
    }
}

void DlgDynGridViewBase::UpdateCell(const Handle<DlgCellSetting>& cell, int index) {
    // Here the item number equals the list position. The cell is bound as unselected, since the
    // refresh makes the selection once the cells are bound.
    InitCell(index, index, false);
}

void DlgDynGridViewBase::InitCell(int index, int realIndex, bool checkCurSelect) {
    const Handle<DlgCellSetting> cell = GetCell(index);
    if (!cell || realIndex < 0 || !_sourceCellObj)
        return;
    // The handle is tested again afterwards, because showing a cell may run code that removes it.
    cell->Show(true);
    if (!cell)
        return;
    cell->OwnObject().Name(GetCellObjName(index, realIndex, cell));
    cell->Index(realIndex);
    cell->ParentView = this;
    // Stored before the announcement, whose receiver runs it. The selection is compared at that
    // time and not now, and the view is held by a handle so that the hook can tell if it has gone.
    // With checkCurSelect false the cell starts unselected whatever CurSelectIndex is.
    cell->SetBeforeCreateCellCallback([view = Handle<DlgCellViewBase>(this), cell, realIndex, checkCurSelect] {
        cell->InitCell(checkCurSelect && view && view->CurSelectIndex == realIndex);
    });
    mCreateCellCallback(cell, realIndex);
}

std::string DlgDynGridViewBase::GetCellObjName(int index, int realIndex, const Handle<DlgCellSetting>& cell) const {
    // Item 3 of a source object called "Item" becomes "3_Item".
    return fmt::format("{}_{}", realIndex, GetSourceCellName());
}

void DlgDynGridViewBase::OnUpdateView() {
    if (!mIsUpdateOnly)
        DlgCellViewBase::OnUpdateView();
}

void DlgDynGridViewBase::SetOnUpdateViewCallback(const Delegate<void()>& callback) {
    mOnUpdateViewCallback = callback;
}

void DlgDynGridViewBase::SelectCell(int index, bool invokeCallback, bool isTweenChange) {
    // Only the index is noted, not the other two arguments; the refresh selects it with the
    // callback on.
    if (IsCalledUpdateWhenInactive())
        mDefaultSelectedIndex = index;
    else
        DlgCellViewBase::SelectCell(index, invokeCallback, isTweenChange);
}

void DlgDynGridViewBase::UnSelectAll() {
    DlgCellViewBase::UnSelectAll();
    // The source cell is not in the list, so the base loop does not reach it.
    if (mSourceCell)
        mSourceCell->UnSelectAllActiveObjOrOthers(true);
}

int DlgDynGridViewBase::GetCreateCellCount() const {
    // One cell per item. The refresh asks this method instead of reading mCellCount, so an
    // override can make a different number of cells than there are items.
    return mCellCount;
}

int DlgDynGridViewBase::GetLogicCellCount() const {
    return mCellCount;
}

// Returns null when a reference is missing, when pooling is on without a pool, or when the clone
// lacks the cell component. Callers store the result as it is, so entries in the list have to be
// tested before use.
Handle<DlgCellSetting> DlgDynGridViewBase::CreateChild() {
    if (!_uiGridBase || !_sourceCellObj || !mSourceCell)
        return nullptr;
    const Handle<SceneObject> grid = _uiGridBase->GetSceneObject();
    Handle<SceneObject> clone;
    if (!UseResPool) {
        clone = UEMonoTools::CreateChild(grid, _sourceCellObj, true);
    } else if (mResPool) {
        clone = mResPool->GetRes();
        if (clone)
            UEMonoTools::SetChildIdentity(grid, clone, true);
    }
    return clone ? clone->GetComponent<DlgCellSetting>() : nullptr;
}

void DlgDynGridViewBase::DestroyCell(const Handle<DlgCellSetting>& cell) {
    if (!cell)
        return;
    // Keeps the setting itself alive until the end of the method, even if a step below drops its
    // object.
    const Ref<DlgCellSetting> held = cell;
    // Fetched up front, while the cell can still be asked for it.
    const Handle<SceneObject> object = cell->GetSceneObject();
    cell->ClearAllChanges();
    if (UseResPool) {
        cell->ApplySelectTweenChange(false);
        if (mResPool)
            mResPool->ReleaseRes(object, true);
        // Giving the object to the pool may end the cell, hence the second test.
        if (cell)
            cell->ReleaseSettingAndObject();
        return;
    }
    // Taken out of the grid first, so it is no longer among the grid's children when the next
    // layout runs.
    cell->SetParent(OwnTransform().Parent());
    // Hiding parks the shared marker, which would otherwise die with the clone.
    cell->Show(false);
    UEMonoTools::Destroy(object);
}

// Neither updates mCellCount nor lays out, so a caller that uses this overload directly has to do
// both.
Handle<DlgCellSetting> DlgDynGridViewBase::AddCell(int index) {
    if (!mHasCellList)
        return nullptr;
    const Handle<DlgCellSetting> cell = CreateChild();
    mCellList.Add(cell);
    InitCell(index, index, false);
    return cell;
}

Handle<DlgCellSetting> DlgDynGridViewBase::AddCell() {
    if (!mHasCellList)
        return nullptr;
    // After `Clear` the count is still the old one, and would name an entry that does not exist.
    const Handle<DlgCellSetting> cell = AddCell(mCellList.Count());
    mCellCount = mCellList.Count();
    Reposition();
    // Only a first cell scrolls to the start; later additions leave the scroll position alone.
    if (mCellCount == 1)
        SetToPos(0);
    return cell;
}

void DlgDynGridViewBase::RemoveCell(int index) {
    if (!mCellList.HasIndex(index))
        return;
    // Taken out of the list before it is destroyed, so code that runs meanwhile does not find it
    // there.
    DestroyCell(mCellList.TakeAt(index));
    mCellCount = mCellList.Count();
    Reposition();
    if (!mCellList.empty() && CurSelectIndex >= 0)
        SelectCell(0, true, false);
}

void DlgDynGridViewBase::RemoveCell(const Handle<DlgCellSetting>& cell) {
    // The qualified call stays in this class even if a derived view overrides the index overload.
    // A cell that is not in the list is stopped by the range check there.
    if (cell)
        DlgDynGridViewBase::RemoveCell(mCellList.IndexOf(cell));
}

void DlgDynGridViewBase::Clear() {
    // The list is emptied before the first cell is dropped, and the loop walks the old contents,
    // so a callback that touches the list cannot disturb it.
    for (const Handle<DlgCellSetting>& cell : std::exchange(mCellList, {}))
        DestroyCell(cell);
}

void DlgDynGridViewBase::MoveFirstCellToEnd() {
    if (mCellList.Count() < 2)
        return;
    const Handle<DlgCellSetting> moved = mCellList.TakeAt(0);
    mCellList.Add(moved);
    if (moved && _uiGridBase)
        UEMonoTools::SetChildIdentity(_uiGridBase->GetSceneObject(), moved->GetSceneObject(), true);
    // Cells A, B, C become B, C, A and are numbered 0, 1, 2 again. The sibling order is set to
    // match, so hierarchy and list agree.
    for (int i = 0; i < mCellList.Count(); ++i) {
        if (const Handle<DlgCellSetting> cell = mCellList[i]) {
            cell->Index(i);
            cell->OwnTransform().SiblingIndex(i);
        }
    }
}

void DlgDynGridViewBase::Reposition() {
    if (_uiGridBase)
        _uiGridBase->TryReposition();
}

void DlgDynGridViewBase::SetToPos(float pos) {}

Vector3 DlgDynGridViewBase::GetNextPos(bool isLocal) {
    if (!_uiGridBase)
        return {};
    // The grid supplies the place, and the source cell supplies the depth. The result is local to
    // the grid until it is converted.
    const Vector3 next = _uiGridBase->GetNextPos(_sourceCellObj ? _sourceCellObj->OwnTransform().LocalPosition().z : 0);
    return isLocal ? next : _uiGridBase->OwnTransform().TransformPoint(next);
}

Vector3 DlgDynGridViewBase::GetFirstCellPos(bool isLocal) const {
    if (isLocal)
        return Vector3(_firstCellPos);
    return _uiGridBase ? _uiGridBase->OwnTransform().TransformPoint(Vector3(_firstCellPos)) : Vector3();
}

std::string DlgDynGridViewBase::GetSourceCellName() const {
    return _sourceCellObj ? _sourceCellObj->Name() : std::string();
}

Handle<Transform> DlgDynGridViewBase::mViewParent() const {
    return _uiGridBase ? _uiGridBase->OwnTransform().Parent() : nullptr;
}

void DlgDynGridViewBase::OnRelease() {
    DlgCellViewBase::OnRelease();
    mSourceCellTweens.Clear();
    mOnUpdateViewCallback.Reset();
    mCreateCellCallback.Reset();
}

void DlgCircleView::ChangeCellContainer() {
    DlgDynGridViewBase::ChangeCellContainer();
    // With any other kind of grid the arc values are ignored and only the base placement applies.
    if (const Handle<DlgGridCircle> grid = As<DlgGridCircle>(_uiGridBase)) {
        grid->startAngle = startAngle;
        grid->deltaAngle = deltaAngle;
        grid->radius = radius;
    }
}

} // namespace UEDialog
