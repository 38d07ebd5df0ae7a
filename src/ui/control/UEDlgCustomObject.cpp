/*
 * Two containers collect the controls made below them and release these before themselves. Each
 * holds its own list, and they share the release loop `ReleaseEach`.
 */
#include "ui/control/UEDlgCustomObject.h"

#include "ui/dialog/setting/DlgViewBaseSetting.h"

namespace UEDialog {

void UEDlgCustomObject::AddObject(const Ref<UEDlgObjectBase>& obj) {
    mObjects.Add(obj);
}

void UEDlgCustomObject::ReleaseObjects() {
    ReleaseEach(mObjects);
}

// The held controls go first, while the container they were made under has not yet been released;
// the base release comes last.
void UEDlgCustomObject::Release() {
    ReleaseObjects();
    UEDlgViewBase::Release();
}

void UEDlgCustomObject::DestroyCustomObject() {
    DestroyGameObject(false);
}

Handle<DlgCustomObjectSetting> UEDlgCustomObject::mCustomObjectSetting() const {
    return Wrapped<DlgCustomObjectSetting>();
}

// With no object the setting is empty too, and the control is built without a component.
UEDlgCustomContainer::UEDlgCustomContainer(const Handle<SceneObject>& gameObject)
    : UEDlgCustomContainer(nullptr, gameObject ? gameObject->GetComponent<DlgCustomContainer>() : nullptr) {}

UEDlgCustomContainer::UEDlgCustomContainer(const Ref<UEDlgObjectBase>& parent,
                                           const Handle<DlgCustomContainer>& setting)
    : UEDlgViewBase(parent, Handle<Component>(setting)) {}

void UEDlgCustomContainer::AddObject(const Ref<UEDlgObjectBase>& obj) {
    mObjects.Add(obj);
}

void UEDlgCustomContainer::ReleaseObjects() {
    ReleaseEach(mObjects);
}

void UEDlgCustomContainer::Release() {
    ReleaseObjects();
    UEDlgViewBase::Release();
}

Handle<DlgCustomContainer> UEDlgCustomContainer::mContainer() const {
    return Wrapped<DlgCustomContainer>();
}

} // namespace UEDialog
