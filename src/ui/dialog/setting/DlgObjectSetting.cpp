/*
 * Ties a scene object to its control: enabling, disabling, ticks and destruction are passed on to
 * mDlgObject, and the control's class is worked out from names and registrations. Enabled settings
 * stand in the shared list msDlgObjectSettings, which the two static update methods step through.
 * Each remembers its slot in mListIndex; leaving only empties the slot, and the next pass closes
 * the gaps. Until SetObject supplies a control, only the setting's own hooks run.
 */
#include "ui/dialog/setting/DlgObjectSetting.h"

#include "files/CommonUtility.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/reflect/Type.h"
#include "host/text/Strings.h"
#include "ui/control/UEDlgInternalTools.h"
#include "ui/control/UEDlgObject.h"
#include "ui/dialog/UEUITools.h"
#include "ui/dialog/setting/DlgCache.h"
#include "ui/dialog/setting/DlgPanelSetting.h"

#include <fmt/format.h>

namespace UEDialog {

// Its object

std::string DlgObjectSetting::ObjName() const {
    return GetSceneObject() ? Name() : "";
}

std::string DlgObjectSetting::FullName() const {
    return UEUITools::GetHierarchy(GetSceneObject(), true);
}

// Gives -1 when there is no object.
int DlgObjectSetting::GetObjLayer() const {
    return GetSceneObject() ? OwnObject().Layer() : -1;
}

void DlgObjectSetting::SetParent(const Handle<Transform>& parent) {
    if (GetSceneObject())
        OwnTransform().Parent(parent);
}

void DlgObjectSetting::Destroy() {
    UEMonoTools::Destroy(GetSceneObject());
}

Handle<DlgCache> DlgObjectSetting::GetDlgCache() {
    if (!mDlgCache)
        mDlgCache = UEMonoTools::GetOrAddComponent<DlgCache>(GetSceneObject());
    return mDlgCache;
}

void DlgObjectSetting::Show(bool isShow) {
    if (isShow)
        Show();
    else
        Hide();
}

bool DlgObjectSetting::Show() {
    ActiveObj(true);
    return true;
}

void DlgObjectSetting::Hide() {
    ActiveObj(false);
}

void DlgObjectSetting::ActiveObj(bool isActive) {
    // Compares with the object's own flag, so SetActive is called only for a real change.
    if (GetSceneObject() && IsShowSelf() != isActive)
        OwnObject().SetActive(isActive);
}

bool DlgObjectSetting::IsShow() const {
    return IsShowSelf();
}

bool DlgObjectSetting::IsShowSelf() const {
    return GetSceneObject() && OwnObject().ActiveSelf();
}

bool DlgObjectSetting::IsShowInHierarchy() const {
    return GetSceneObject() && OwnObject().ActiveInHierarchy();
}

// Its control

void DlgObjectSetting::SetObject(const Ref<UEDlgObject>& dlgObj) {
    mDlgObject = dlgObj;
}

bool DlgObjectSetting::IsReference(const Ref<UEDlgObject>& dlgObj) const {
    return dlgObj && dlgObj == mDlgObject;
}

// The panel is looked up once and told of this setting; OnDestroy takes it out again through the
// same handle.
void DlgObjectSetting::Awake() {
    mDlgPanelSetting = UEMonoTools::FindInParents<DlgPanelSetting>(GetSceneObject(), false, true);
    if (mDlgPanelSetting)
        mDlgPanelSetting->AddDlgObjectSetting(this);
}

// The list is brought up to date before the control is told, since its script may enable or disable the setting again.
void DlgObjectSetting::OnEnable() {
    // Leaving first means that a repeated call can't put the setting in two slots.
    LeaveTickList();
    mListIndex = msDlgObjectSettings.Count();
    msDlgObjectSettings.Add(this);

    // The local reference keeps the control alive while its own code runs. One that reports
    // IsReactiving gets no show calls, but the setting has joined the tick list all the same.
    const Ref<UEDlgObject> control = mDlgObject;
    if (!control || control->IsReactiving())
        return;
    control->OnIsShowInHierarchyChanged(true);
    // The call above may have disabled the setting again; going on would then report a show after
    // the hide.
    if (!IsActiveAndEnabled())
        return;
    control->ClearAllCount(true);
    control->TryOnShow();
}

void DlgObjectSetting::OnDisable() {
    LeaveTickList();

    const Ref<UEDlgObject> control = mDlgObject;
    if (!control || control->IsReactiving())
        return;
    control->OnIsShowInHierarchyChanged(false);
    control->ClearOnShowCount(true);
    control->TryOnHide();
}

void DlgObjectSetting::OnDestroy() {
    if (mDlgPanelSetting)
        mDlgPanelSetting->RemoveDlgObjectSetting(this);
    // The control is released before the setting, while the setting is still whole.
    ReleaseSettingAndObject();
    // A subclass may keep `OnDisable` from its base.
    LeaveTickList();
}

void DlgObjectSetting::Release() {
    EnableSettingTick(false);
    OnRelease();
}

void DlgObjectSetting::ReleaseSettingAndObject() {
    if (const Ref<UEDlgObject> control = mDlgObject)
        control->TryRelease(true);
    Release();
}

void DlgObjectSetting::OnRelease() {}

// Ticks

void DlgObjectSetting::EnableSettingTick(bool isEnable) {
    // Set before Enabled, which may run OnEnable or OnDisable at once, so that they see the new
    // value.
    mIsEnableSettingTick = isEnable;
    Enabled(isEnable);
}

void DlgObjectSetting::LeaveTickList() {
    // Emptied rather than erased, so the other indices and a running StepAll loop stay valid. The
    // index becomes -1, which makes a second call do nothing.
    if (mListIndex >= 0)
        msDlgObjectSettings[std::exchange(mListIndex, -1)] = nullptr;
}

void DlgObjectSetting::StepAll(void (DlgObjectSetting::*step)(), std::string_view what) {
    // Gaps are closed only here, before any step runs. With A, null, C the list becomes A, C, and
    // C's index goes from 2 to 1.
    std::erase(msDlgObjectSettings, nullptr);
    for (int i = 0; i < msDlgObjectSettings.Count(); ++i)
        msDlgObjectSettings[i]->mListIndex = i;

    // Each pass has its own number, so a setting stepped by the update pass is still stepped by
    // the late one.
    const uint32_t pass = ++msPass;
    // Count is read afresh each time, so a setting enabled during the pass is stepped in it too,
    // and one that left is found as null.
    for (int i = 0; i < msDlgObjectSettings.Count(); ++i) {
        DlgObjectSetting* setting = msDlgObjectSettings[i];
        // One that rejoins the list in its own step would otherwise never let the pass end.
        if (setting && std::exchange(setting->mLastPass, pass) != pass)
            Log::Guard(what, [&] { (setting->*step)(); });
    }
}

void DlgObjectSetting::UpdateDlgObjectSettings() {
    StepAll(&DlgObjectSetting::_Update, "DlgObjectSetting::_Update");
}

void DlgObjectSetting::LateUpdateDlgObjectSettings() {
    StepAll(&DlgObjectSetting::_LateUpdate, "DlgObjectSetting::_LateUpdate");
}

void DlgObjectSetting::_Update() {
    // Runs even when ticking is off, and before the flag is read, so it can still switch this
    // frame's tick on or off.
    UpdateInternal();
    if (!mIsEnableSettingTick)
        return;
    Tick();
    if (const Ref<UEDlgObject> control = mDlgObject)
        control->Update();
}

void DlgObjectSetting::_LateUpdate() {
    if (const Ref<UEDlgObject> control = mDlgObject; control && mIsEnableSettingTick)
        control->LateUpdate();
}

void DlgObjectSetting::UpdateInternal() {}

void DlgObjectSetting::Tick() {}

// Its control's class

std::string DlgObjectSetting::GetDefaultControlTypeName() const {
    return UEDlgInternalTools::GetDefaultControlTypeName(&GetType());
}

std::string DlgObjectSetting::GetControlTypeNameByObjectName() const {
    return ObjName();
}

const Type* DlgObjectSetting::TryGetType(const std::string& className) {
    const Type* type = CommonUtility::GetType(className);
    if (!type || !type->IsA(TypeOf<UEDlgObjectBase>()))
        return nullptr;
    // A bare name that lands on a type under UEDialog:: is refused: "Foo" doesn't yield
    // UEDialog::Foo, so an object's name can't pick such a class by chance.
    return className == type->name && type->fullName.starts_with("UEDialog::") ? nullptr : type;
}

const Type* DlgObjectSetting::GetSpecifiedControlType(bool showErrorLog) const {
    return UEDlgInternalTools::GetControlTypeByDlgObject(&GetType(), showErrorLog);
}

bool DlgObjectSetting::HasSpecifiedControlType() const {
    return UEDlgInternalTools::IsDlgObjectHasSpecControlType(&GetType());
}

// Without a registered control type, the object's name is what leads to the class.
bool DlgObjectSetting::RequireSameObjectName() const {
    return !HasSpecifiedControlType();
}

const Type* DlgObjectSetting::GetControlType(bool fromLua, bool showErrorLog) const {
    if (fromLua) {
        // For Lua only a registered type counts; names are not tried, and a failure is logged
        // whatever showErrorLog says.
        const Type* registered = GetSpecifiedControlType(false);
        if (!registered) {
            UEUITools::LogException(fmt::format("Find no control type for Lua : {}, Please Revert to Base Class",
                                                Text::Replace(GetType().fullName, "::", ".")));
        }
        return registered;
    }
    // Tries the default class name, then a registered type if there is one, and last the object's
    // name.
    const Type* type = TryGetType(GetDefaultControlTypeName());
    if (!type && !RequireSameObjectName())
        type = GetSpecifiedControlType(showErrorLog);
    return type ? type : TryGetType(GetControlTypeNameByObjectName());
}

std::string DlgObjectSetting::GetControlTypeName(bool showErrorLog, bool createIfNotFound) const {
    const bool namedAfterControl = RequireSameObjectName();
    const Type* type =
        namedAfterControl ? TryGetType(GetDefaultControlTypeName()) : GetControlType(false, showErrorLog);
    if (type)
        return type->name;
    // An object that must bear its control's name answers with that name even when no such class
    // is found.
    if (namedAfterControl || createIfNotFound)
        return ObjName();
    if (showErrorLog)
        UELogMan::LogError(fmt::format("GetControlTypeName Error: cannot find ({})'s control type !", GetType().name));
    return "";
}

std::string DlgObjectSetting::GetDefaultObjectName() const {
    // A fixed name for the setting's class wins over its control's name; the result may be empty
    // if neither is found.
    const std::string fixedName = UEDlgInternalTools::GetSpecialSettingName(&GetType(), false);
    return fixedName.empty() ? GetControlTypeName(false, false) : fixedName;
}

} // namespace UEDialog
