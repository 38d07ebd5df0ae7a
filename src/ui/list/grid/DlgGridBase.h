#pragma once

#include "core/Prelude.h"
#include "host/math/Math.h"
#include "host/object/Behaviour.h"

namespace UEDialog {

/// Lays out the direct children of its object, which are the cells of a list. It is enabled only while it has work to
/// do. Main thread only.
class DlgGridBase : public Behaviour {
public:
    enum class Arrangement {
        /// A line is a column, filled downwards.
        Horizontal,
        /// A line is a row, filled to the right.
        Vertical
    };
    using OnReposition = Delegate<void()>;

    UE_SAVED Arrangement arrangement = Arrangement::Horizontal;
    /// Below 1, all cells lie in one line.
    UE_SAVED int maxPerLine = 0;
    /// Whether children that are switched off give up their place.
    UE_SAVED bool hideInactive = true;
    OnReposition onReposition;

    /// Repositions now, or when its object is next active.
    void TryReposition();
    /// True asks for one reposition in the next frame.
    UE_PROPERTY void repositionNow(bool requested);
    virtual void Reposition();
    virtual Vector3 GetNextPos(float z);
    /// Runs for each child that was just placed.
    virtual void UpdateItem(const Handle<Transform>& child, int index, bool isScroll);

    /// Stacks the lines by the measured sizes of their members, and centres each child in its line's band.
    void RepositionVariableSize(const List<Handle<Transform>>& children, const Vector2& padding, bool useCache);
    /// Half the measured size.
    Vector2 GetVariableSize(const Handle<Transform>& child, bool useCache) const;

    // Comparisons for `Sort`: below 0 when `a` comes first.
    static int SortByName(const Handle<Transform>& a, const Handle<Transform>& b);
    static int SortHorizontal(const Handle<Transform>& a, const Handle<Transform>& b);
    static int SortVertical(const Handle<Transform>& a, const Handle<Transform>& b);

protected:
    struct Slot {
        int line = 0;
        int place = 0;

        /// Steps to the slot of the next cell.
        void Advance(int perLine) {
            if (++place >= perLine && perLine >= 1) {
                place = 0;
                ++line;
            }
        }
    };

    void OnEnable() override;
    void OnDestroy() override;

    bool IsVertical() const { return arrangement == Arrangement::Vertical; }
    /// Refills `mChildren` with the children that take part in the layout.
    void CollectChildren();

    List<Handle<Transform>> mChildren;
    bool mReposition = false;

private:
    bool mIsCalledUpdateWhenInactive = false;
    bool mEnabledToHearActivation = false;
};

} // namespace UEDialog
