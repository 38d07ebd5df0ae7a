#pragma once

#include "ui/control/UEDlgObjectBase.h"

namespace UEDialog {

/// Base of the controls over a plain component, which have no setting and no script table.
class UE_SCRIPT UEToolkitObject : public UEDlgObjectBase {
public:
    using UEDlgObjectBase::UEDlgObjectBase;
};

} // namespace UEDialog
