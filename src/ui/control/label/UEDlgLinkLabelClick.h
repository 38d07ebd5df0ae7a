#pragma once

#include "ui/control/UEToolkitObject.h"
#include "ui/text/label/LinkClicks.h"

namespace UEDialog {

/// The control that tells a script which link of a label was clicked.
class UE_SCRIPT UEDlgLinkLabelClick : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    void SetOnClickCallback(const UILinkLabelClick::LinkLabelClickDelegate& callback);

protected:
    Handle<UILinkLabelClick> mLinkLabelClick() const;
    void OnRelease() override;
};

} // namespace UEDialog
