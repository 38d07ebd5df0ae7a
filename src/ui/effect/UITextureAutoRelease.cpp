/*
 * Hands the control's texture back once, emptying the stored reference before the release.
 */
#include "ui/effect/UITextureAutoRelease.h"

#include "ui/control/widget/UEDlgTexture.h"

namespace UEDialog {

void UITextureAutoRelease::OnDestroy() {
    if (const Ref<UEDlgTexture> control = std::exchange(mDlgTexture, {}))
        control->ReleaseTexture();
}

} // namespace UEDialog
