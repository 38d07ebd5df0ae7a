#pragma once

#include "ui/list/grid/DlgGridBase.h"

namespace UEDialog {

/// Stacks its children by their measured sizes, when it starts and whenever asked. Main thread only.
class DlgGridFitContent : public DlgGridBase {
public:
    /// Added on each side of every child.
    UE_SAVED Vector2 padding;
    /// Carried by templates; every measurement is current.
    UE_SAVED bool useCache = false;

    /// The children of the last layout, collected anew when there are none.
    UE_PROPERTY const List<Handle<Transform>>& children();
    /// Sorts by name.
    virtual void Sort(List<Handle<Transform>>& list);
    virtual void Init();
    /// Before it has started, this only leaves a request.
    void Reposition() override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool mInitDone = false;
};

} // namespace UEDialog
