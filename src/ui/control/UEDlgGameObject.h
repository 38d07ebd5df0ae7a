#pragma once

#include "ui/control/UEToolkitObject.h"

namespace Host {
class Widget;
}

namespace UEDialog {

/// The control over a plain object. Its states apply to every widget on the object and below it.
class UE_SCRIPT UEDlgGameObject : public UEToolkitObject, public UEDlgIState {
public:
    UEDlgGameObject() = default;
    UEDlgGameObject(const Ref<UEDlgObjectBase>& parent, const Handle<SceneObject>& gameObject);
    /// Works, but logs that a setting should name the object instead.
    UEDlgGameObject(const Ref<UEDlgObjectBase>& parent, const Handle<Transform>& transform);
    UEDlgGameObject(const Ref<UEDlgObjectBase>& parent, const std::string& path);
    UEDlgGameObject(const Ref<UEDlgObjectBase>& parent, const Ref<UEDlgObjectBase>& cousin);

    void SetHighlight(bool isHighlight) override;
    bool IsHighlight() override { return mIsHighlight; }
    void SetGray(bool isGray) override;
    bool IsGray() override { return mIsGray; }

protected:
    void OnRelease() override;

private:
    void ApplyState(void (Widget::*setState)(bool), bool value);

    bool mIsGray = false;
    bool mIsHighlight = false;
    /// Collected at the first change of state.
    std::optional<List<Handle<Widget>>> mWidgets;
};

} // namespace UEDialog
