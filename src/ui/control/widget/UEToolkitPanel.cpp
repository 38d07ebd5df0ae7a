/*
 * Passes depth reads and writes on to the wrapped Panel; without one, a read gives -1 and a write
 * does nothing.
 */
#include "ui/control/widget/UEToolkitPanel.h"

#include "host/toolkit/panel/Panel.h"

namespace UEDialog {

Handle<Panel> UEToolkitPanel::mUIPanel() const {
    return Wrapped<Panel>();
}

int UEToolkitPanel::depth() const {
    const Handle<Panel> panel = mUIPanel();
    return panel ? panel->Depth() : -1;
}

void UEToolkitPanel::depth(int value) {
    if (const Handle<Panel> panel = mUIPanel())
        panel->Depth(value);
}

} // namespace UEDialog
