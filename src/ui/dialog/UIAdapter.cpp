/*
 * Measures the screen on the first query and answers later ones from the stored result, until
 * Forget at shutdown clears the flag.
 */
#include "ui/dialog/UIAdapter.h"

#include "host/object/FrameLoop.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/dialog/UEUITools.h"

namespace UEDialog {

namespace {
const FrameHook kForget(FramePhase::Shutdown, &UIAdapter::Forget);
}

void UIAdapter::InitUIAdapter() {
    msIsInited = true;
    msWidthHeightRatio = UEUITools::GetScreenRate();
    // The bound is 1.59, so a ratio of 1.595 still counts as a phone and 1.5 does not.
    msIsPhone = msWidthHeightRatio >= PAD_PHONE_WH_RATIO - PAD_PHONE_WH_RATIO_DIFF_MIN;
    msIsScaleByHeight = msWidthHeightRatio >= DlgRoot::UI_STANDARD_WH_RATIO - PAD_PHONE_WH_RATIO_DIFF_MIN;
}

bool UIAdapter::IsPhone() {
    if (!msIsInited)
        InitUIAdapter();
    return msIsPhone;
}

bool UIAdapter::IsScaleByHeight() {
    if (!msIsInited)
        InitUIAdapter();
    return msIsScaleByHeight;
}

} // namespace UEDialog
