/*
 * Gives a plain object highlight and gray by remembering both flags here and passing each change
 * on to the widgets on or below it. The widgets are collected once, at the first change, and
 * dropped on release.
 */
#include "ui/control/UEDlgGameObject.h"

#include "host/object/Scene.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/dialog/UEUITools.h"

namespace UEDialog {

UEDlgGameObject::UEDlgGameObject(const Ref<UEDlgObjectBase>& parent, const Handle<SceneObject>& gameObject)
    : UEToolkitObject(parent, Handle<Component>(gameObject ? gameObject->GetTransform() : nullptr)) {}

UEDlgGameObject::UEDlgGameObject(const Ref<UEDlgObjectBase>& parent, const Handle<Transform>& transform)
    : UEToolkitObject(parent, Handle<Component>(transform)) {
    UEUITools::LogException("Reference the scene object in the setting component, instead of its transform !");
}

UEDlgGameObject::UEDlgGameObject(const Ref<UEDlgObjectBase>& parent, const std::string& path)
    : UEToolkitObject(parent, path) {}

UEDlgGameObject::UEDlgGameObject(const Ref<UEDlgObjectBase>& parent, const Ref<UEDlgObjectBase>& cousin)
    : UEToolkitObject(parent, cousin) {}

// Only a change gets through. Both flags start as false, so a first call with false collects
// nothing and touches no widget.
void UEDlgGameObject::SetHighlight(bool isHighlight) {
    if (std::exchange(mIsHighlight, isHighlight) != isHighlight)
        ApplyState(&Widget::SetHighlight, isHighlight);
}

void UEDlgGameObject::SetGray(bool isGray) {
    if (std::exchange(mIsGray, isGray) != isGray)
        ApplyState(&Widget::SetGray, isGray);
}

void UEDlgGameObject::ApplyState(void (Widget::*setState)(bool), bool value) {
    if (!mWidgets)
        mWidgets = GetComponentsInChildren<Widget>(true, true, false);
    for (const Handle<Widget>& widget : *mWidgets) {
        // A handle does not keep its widget alive, so entries of the kept list can be empty by
        // now.
        if (widget)
            (widget.Get()->*setState)(value);
    }
}

void UEDlgGameObject::OnRelease() {
    UEToolkitObject::OnRelease();
    mWidgets.reset();
}

} // namespace UEDialog
