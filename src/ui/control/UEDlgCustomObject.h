#pragma once

#include "ui/control/UEDlgViewBase.h"

namespace UEDialog {

class DlgCustomContainer;
class DlgCustomObjectSetting;

/// A free object of a dialog that keeps the controls made below it, and releases them before itself.
class UE_SCRIPT UEDlgCustomObject : public UEDlgViewBase, public UEDlgIObjectContainer {
public:
    using UEDlgViewBase::UEDlgViewBase;

    void AddObject(const Ref<UEDlgObjectBase>& obj) override;
    void ReleaseObjects() override;
    UE_HIDDEN void Release() override;
    void DestroyCustomObject();

protected:
    Handle<DlgCustomObjectSetting> mCustomObjectSetting() const;

private:
    List<Ref<UEDlgObjectBase>>& HeldObjects() override { return mObjects; }

    List<Ref<UEDlgObjectBase>> mObjects;
};

/// The same container for an object outside any dialog.
class UE_SCRIPT UEDlgCustomContainer : public UEDlgViewBase, public UEDlgIObjectContainer {
public:
    UEDlgCustomContainer() = default;
    /// Over the object's `DlgCustomContainer`, without a parent control.
    explicit UEDlgCustomContainer(const Handle<SceneObject>& gameObject);
    UEDlgCustomContainer(const Ref<UEDlgObjectBase>& parent, const Handle<DlgCustomContainer>& setting);

    void AddObject(const Ref<UEDlgObjectBase>& obj) override;
    void ReleaseObjects() override;
    UE_HIDDEN void Release() override;

protected:
    Handle<DlgCustomContainer> mContainer() const;

private:
    List<Ref<UEDlgObjectBase>>& HeldObjects() override { return mObjects; }

    List<Ref<UEDlgObjectBase>> mObjects;
};

} // namespace UEDialog
