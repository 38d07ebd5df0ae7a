#pragma once

#include "ui/control/UEDlgViewBase.h"

namespace UEDialog {

class DlgBgContent;

/// The control over a background that is fitted around other widgets.
class UE_SCRIPT UEDlgBgContent : public UEDlgViewBase {
public:
    using UEDlgViewBase::UEDlgViewBase;

    void UpdateBgContent();

protected:
    Handle<DlgBgContent> mBgContent() const;
};

} // namespace UEDialog
