/*
 * Hands a script's click callback to the wrapped link component and has it released along with the
 * control.
 */
#include "ui/control/label/UEDlgLinkLabelClick.h"

namespace UEDialog {

Handle<UILinkLabelClick> UEDlgLinkLabelClick::mLinkLabelClick() const {
    return Wrapped<UILinkLabelClick>();
}

void UEDlgLinkLabelClick::SetOnClickCallback(const UILinkLabelClick::LinkLabelClickDelegate& callback) {
    if (const Handle<UILinkLabelClick> links = mLinkLabelClick())
        links->SetOnClickCallback(callback);
}

// The base release runs first, so ReleaseCallback is reached only if the handle still resolves
// after it.
void UEDlgLinkLabelClick::OnRelease() {
    UEToolkitObject::OnRelease();
    if (const Handle<UILinkLabelClick> links = mLinkLabelClick())
        links->ReleaseCallback();
}

} // namespace UEDialog
