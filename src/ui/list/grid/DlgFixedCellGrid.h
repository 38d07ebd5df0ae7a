#pragma once

#include "ui/list/grid/DlgGridBase.h"

namespace Host {
class Panel;
}

namespace UEDialog {

/// What the row-and-column grid and the circle grid share: cells of one size, the child list, and the borders of the
/// last layout. Main thread only.
class DlgFixedCellGrid : public DlgGridBase {
public:
    UE_SAVED float cellWidth = 200;
    UE_SAVED float cellHeight = 200;
    /// Whether each reposition pulls the grid inside its panel.
    UE_SAVED bool keepWithinPanel = false;

    /// Rebuilds the list; the next call overwrites it.
    const List<Handle<Transform>>& GetChildList();
    Handle<Transform> GetChild(int index);
    int GetIndex(const Handle<Transform>& child);
    void AddChild(const Handle<Transform>& child, bool sort = true);
    /// Closes its gap. The object stays a child, so the next layout takes it in again.
    bool RemoveChild(const Handle<Transform>& child);

    virtual void Init();
    void Reposition() override;
    void ConstrainWithinPanel();
    /// A hook for subclasses, which does nothing here.
    virtual void Sort(List<Handle<Transform>>& children);

    /// What centres full lines of `cellCount` cells on the origin.
    Vector3 CalculatePositionOffset(const Vector2& cellSize, int cellCount) const;
    /// The plain row-and-column place of the last child.
    Vector3 GetNextPos(float z) override;
    virtual Vector2 GetCellSize(const Handle<Transform>& child) const;
    virtual float GetCellHeight(const Handle<Transform>& child) const;
    virtual float GetCellWidth(const Handle<Transform>& child) const;

    // The block of the last layout. Without cells its width and height are minus infinity.
    Vector2 GetViewCenterPosition() const;
    float GetViewWidth() const;
    float GetViewHeight() const;

protected:
    DlgFixedCellGrid() = default;

    void Start() override;
    void Update() override;

    /// Places the children of `mChildren`, from the first slot on.
    virtual void PlaceChildren() = 0;
    /// Forgets the reposition request and the borders.
    void BeginLayout();
    void ResetBorders();
    void WidenBorders(const Vector3& position);

    Handle<Panel> mPanel;

private:
    bool mInitDone = false;
    Vector2 mMin{Math::MaxFloat, Math::MaxFloat};
    Vector2 mMax{-Math::MaxFloat, -Math::MaxFloat};
};

} // namespace UEDialog
