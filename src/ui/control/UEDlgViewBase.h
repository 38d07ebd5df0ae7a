#pragma once

#include "ui/control/UEDlgObject.h"

namespace UEDialog {

class DlgViewBaseSetting;

/// The control over a view setting. Its script hears of each refresh of the view.
class UE_SCRIPT UEDlgViewBase : public UEDlgObject, public UEDlgIInit {
public:
    using UEDlgObject::UEDlgObject;

    void Create(const Ref<UEDlgObjectBase>& parent, const Handle<Component>& component) override;
    void OnCreate() override;
    /// Ends `Create`, also when there is no setting.
    void OnInit() override;
    bool IsInited() const;
    /// Refreshes the view now, or when its object is next enabled.
    void _TryUpdateView();
    UE_HIDDEN virtual void _UpdateView();

protected:
    Handle<DlgViewBaseSetting> mViewBase() const;
};

} // namespace UEDialog
