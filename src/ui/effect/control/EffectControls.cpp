/*
 * Passes render queue resets, scale, updates and enabling on to the component behind each control.
 * `SetScale` writes a field and doesn't itself call `ForceUpdate`.
 */
#include "ui/effect/control/EffectControls.h"

namespace UEDialog {

void UEDlgEffectNode::ResetRenderQueue() {
    if (mEffectNode())
        mEffectNode()->ResetRenderQueue(false);
}

void UEDlg3DController::SetScale(float scale) {
    if (m3DController())
        m3DController()->_scale = scale;
}

void UEDlg3DController::ForceUpdate() {
    if (m3DController())
        m3DController()->ForceUpdate();
}

void UEDlg3DController::SetEnabled(bool isEnabled) {
    if (m3DController())
        m3DController()->Enabled(isEnabled);
}

} // namespace UEDialog
