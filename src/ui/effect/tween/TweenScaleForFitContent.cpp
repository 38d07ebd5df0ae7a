/*
 * Applies the scale first, then asks the surrounding grid to reposition. A parent search that
 * finds nothing clears the flag and is not repeated.
 */
#include "ui/effect/tween/TweenScaleForFitContent.h"

#include "ui/list/grid/DlgGridFitContent.h"

namespace UEDialog {

void TweenScaleForFitContent::OnUpdate(float factor, bool isFinished) {
    ScaleTween::OnUpdate(factor, isFinished);
    if (mIsUpdateFitContentGrid && !mFitContent) {
        mFitContent = GetComponentInParent<DlgGridFitContent>(true);
        mIsUpdateFitContentGrid = static_cast<bool>(mFitContent);
    }
    if (mFitContent)
        mFitContent->repositionNow(true);
}

} // namespace UEDialog
