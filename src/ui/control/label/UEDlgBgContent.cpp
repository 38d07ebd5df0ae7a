/*
 * Forwards the update call to the wrapped background component, and drops it when the handle comes
 * back empty.
 */
#include "ui/control/label/UEDlgBgContent.h"

#include "ui/text/label/DlgBgContent.h"

namespace UEDialog {

Handle<DlgBgContent> UEDlgBgContent::mBgContent() const {
    return Wrapped<DlgBgContent>();
}

void UEDlgBgContent::UpdateBgContent() {
    if (const Handle<DlgBgContent> content = mBgContent())
        content->UpdateBgContent();
}

} // namespace UEDialog
