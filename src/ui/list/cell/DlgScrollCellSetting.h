#pragma once

#include "ui/list/cell/DlgCellSetting.h"

namespace Host {
class ScrollView;
class Widget;
} // namespace Host

namespace UEDialog {

/// The cell of a scroll view. Parts of it can be left out when the content is measured. Main thread only.
class DlgScrollCellSetting : public DlgCellSetting {
public:
    UE_SAVED List<Handle<Widget>> ContentIgnoreWidgets;
    /// Left out with everything below them.
    UE_SAVED List<Handle<SceneObject>> ContentIgnoreParent;

    /// Marks those parts, and the objects that the selection activates.
    void InitIgnoreContents();
};

/// The cell of a centre view, which grows towards the middle. It takes the view's scales when it is initialised.
class DlgCenterScrollCell : public DlgScrollCellSetting {
public:
    /// A hook that runs on the source cell, and does nothing here.
    void InitCenterCellScale();

protected:
    void OnInit() override;
    void Tick() override;

private:
    float mMaxScale = 0;
    float mMinScale = 0;
    /// Half the view's length; 0 turns the scaling off.
    float mCenterOffset = 0;
    bool mIsHorizontal = false;
    bool mIsAllScale = false;
    Handle<ScrollView> mParentView;
};

} // namespace UEDialog
