#pragma once

#include "ui/effect/change/UIChangeBase.h"

namespace Host {
class Widget;
} // namespace Host

namespace UEDialog {

/// The alpha of the target's widget. A target without one gets a plain widget.
class UE_SCRIPT UIChangeAlpha : public UIChangeBase {
public:
    UE_SAVED float from = 0;
    UE_SAVED float to = 1;

    void ChangeTarget(float t) override;

private:
    Handle<Widget> mWidget;
};

class UE_SCRIPT UIChangePosition : public UIChangeBase {
public:
    UE_SAVED bool isLocal = true;
    UE_SAVED Vector3 from;
    UE_SAVED Vector3 to;

    void ChangeTarget(float t) override;
};

class UE_SCRIPT UIChangeScale : public UIChangeBase {
public:
    UE_SAVED Vector3 from = Vector3::One();
    UE_SAVED Vector3 to = Vector3::One();

    void ChangeTarget(float t) override;
};

class UE_SCRIPT UIChangeSlider : public UIChangeBase {
public:
    UE_SAVED float from = 0;
    UE_SAVED float to = 1;

    void ChangeTarget(float t) override;
};

/// Counts a number in the target's label up or down.
class UE_SCRIPT UIChangeLabelNumber : public UIChangeBase {
public:
    static constexpr char numberFlag[] = "{0}";

    UE_SAVED float fromValue = 0;
    UE_SAVED float toValue = 1;
    /// The number takes the place of each `numberFlag`.
    UE_SAVED std::string numberFormat = "253{0}adf";
    UE_SAVED bool isShowInt = true;

    void ChangeTarget(float t) override;
    /// Read back from the label; 0 when it shows none.
    float GetCurrentNumber() const;
};

} // namespace UEDialog
