#pragma once

#include "ui/dialog/setting/DlgViewBaseSetting.h"

namespace Host {
class Widget;
}

namespace UEDialog {

/// Fits a background around the widgets on and below a sibling of it.
class UE_SCRIPT DlgBgContent : public DlgViewBaseSetting {
public:
    /// Without one, the widget on its own object.
    UE_SAVED Handle<Widget> bg;
    UE_SAVED Handle<Transform> targetRoot;
    /// Added to the coordinates of the content's edges, so that a margin on the left or below is negative.
    UE_SAVED int padLeft = 0;
    UE_SAVED int padRight = 0;
    UE_SAVED int padBottom = 0;
    UE_SAVED int padTop = 0;
    UE_SAVED bool ignoreDisabled = true;
    /// Fits in every tick.
    UE_SAVED bool autoUpdate = true;

    /// Fits now, or when its object is next enabled.
    void UpdateBgContent();
    void _UpdateView() override;

protected:
    void Start() override;
    void Tick() override;
    void OnEnable() override;

private:
    /// Empty when it can fit.
    std::string SetupFault() const;

    bool mStarted = false;
};

} // namespace UEDialog
