#pragma once

#include "core/Prelude.h"
#include "host/toolkit/tween/ValueTweens.h"

namespace UEDialog {

class DlgGridFitContent;

/// A scale tween that keeps the fit-content grid around it laid out. Main thread only.
class UE_SCRIPT TweenScaleForFitContent : public ScaleTween {
protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    /// Cleared when there turns out to be no such grid.
    bool mIsUpdateFitContentGrid = true;
    Handle<DlgGridFitContent> mFitContent;
};

} // namespace UEDialog
