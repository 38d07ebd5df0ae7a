/*
 * Wraps one component of a scene, with its object and transform, as a control whose methods answer
 * a neutral value or do nothing when those handles are empty. The constructors with arguments only
 * record them; `OnConstructed` later turns them into a component and calls `Create`, which links
 * the component, then the parent chain, then runs `OnCreate`. Nearly everything after that reads
 * the three handles set in `SetComponent` and the upward links set in `SetParentDlg`. Cloning runs
 * the same cycle again on a copied object and then checks that the new control has the class of
 * its source.
 */
#include "ui/control/UEDlgObjectBase.h"

#include "core/TransformExtensions.h"
#include "core/math/SplitVector.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/reflect/Type.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/control/UEDlgGameObject.h"
#include "ui/control/UEDlgInternalTools.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/dialog/UEDlgPanel.h"
#include "ui/dialog/UEUITools.h"
#include "ui/dialog/setting/DlgCache.h"
#include "ui/dialog/setting/DlgObjectSetting.h"

#include <fmt/format.h>

namespace UEDialog {

namespace {

// Shared by the logs of `Clone` and `CreateControlObject`, which test the same condition through
// `IsOfClass`.
constexpr char kUnfitResult[] = "result == null || result.GetType() != this.GetType()";

// Compares exact runtime classes, so a control of a derived class does not match, and neither does
// a null one.
bool IsOfClass(const Ref<UEDlgObjectBase>& control, const Object& model) {
    return control && &control->GetType() == &model.GetType();
}

} // namespace

// Only stores the arguments. A virtual call made from a constructor would stop at this class, so
// `Create`, `OnCreate` and `GetUIType` have to wait for `OnConstructed`.
UEDlgObjectBase::UEDlgObjectBase(const Ref<UEDlgObjectBase>& parent, const Handle<Component>& component)
    : mOrigin(Origin{parent, component}) {}

UEDlgObjectBase::UEDlgObjectBase(const Ref<UEDlgObjectBase>& parent, const std::string& path)
    : mOrigin(Origin{parent, path}) {}

UEDlgObjectBase::UEDlgObjectBase(const Ref<UEDlgObjectBase>& parent, const Ref<UEDlgObjectBase>& cousin)
    : mOrigin(Origin{parent, cousin}) {}

void UEDlgObjectBase::OnConstructed() {
    // A control made by the default constructor has no origin and stays empty until someone calls
    // `Create`.
    if (!mOrigin)
        return;
    // Emptying `mOrigin` here drops its strong reference to the parent once this method ends,
    // which leaves only the weak upward links. It also makes a second call return at the check
    // above.
    const auto [parent, source] = *std::exchange(mOrigin, std::nullopt);
    if (const auto* component = std::get_if<Handle<Component>>(&source)) {
        Create(parent, *component);
    } else if (const auto* path = std::get_if<std::string>(&source)) {
        // `Find` may come back with null, and `Create` still runs then: the control gets its
        // parent and its `OnCreate`, but `IsNull` is true. Both flags are off, so neither the
        // reminder nor an unresolved path is logged.
        if (parent)
            Create(parent, parent->Find(*path, GetUIType(), false, false));
    } else if (const auto& cousin = std::get<Ref<UEDlgObjectBase>>(source); parent && cousin) {
        // This `Find` runs on the cousin, so a missing component is added to the cousin's object,
        // while the control's parent is the one given to the constructor.
        Create(parent, cousin->Find(GetUIType(), false));
    }
}

// Logs and returns, so the caller goes on with its work. The label fills both places: "Find" gives
// "Find Error ! Do not use Find method directly, use encapsulated method instead." Calls between
// methods of this class pass false, so that a script's single call does not log a reminder for
// every step inside.
void UEDlgObjectBase::CheckMisuse(std::string_view label, bool showErrorLog) {
    if (showErrorLog) {
        UEUITools::LogException(
            fmt::format("{0} Error ! Do not use {0} method directly, use encapsulated method instead.", label));
    }
}

// Creation, links and release

void UEDlgObjectBase::Create(const Ref<UEDlgObjectBase>& parent, const Handle<Component>& component) {
    // The order matters: `SetParentDlg` hands this control to a container, which should already
    // find the object and transform set, and `OnCreate` may rely on both the component and the
    // parent links.
    SetComponent(component);
    SetParentDlg(parent);
    OnCreate();
}

void UEDlgObjectBase::OnCreate() {}

std::string UEDlgObjectBase::GetLuaFileName() {
    return "";
}

// Object and transform are derived from the component, so the three handles describe the same
// scene object. A null component clears only `mComponent`, the handle that `IsNull` looks at.
void UEDlgObjectBase::SetComponent(const Handle<Component>& component) {
    mComponent = component;
    if (component) {
        mGameObject = component->GetSceneObject();
        mTransform = component->GetTransform();
    }
}

// Climbs from the parent until it meets a panel, noting the first container on the way. With
// control, group and panel in a chain, where the group is a container, the control registers with
// the group and takes the panel as its panel.
void UEDlgObjectBase::SetParentDlg(const Ref<UEDlgObjectBase>& parent) {
    mParentDlg = parent;
    mParentPanel = nullptr;
    mObjectContainer = nullptr;
    // A panel is its own parent, and a script can close the chain into a longer ring.
    List<Ref<UEDlgObjectBase>> seen;
    for (Ref<UEDlgObjectBase> above = parent; above && !mParentPanel && !seen.Contains(above);
         above = above->mParentDlg) {
        // A parent met for the second time ends the loop, so a ring without a panel leaves
        // `mParentPanel` null instead of looping forever.
        seen.Add(above);
        // This test includes the control itself, so a panel that is its own parent becomes its own
        // panel. The container test below leaves the control out, or it would be added to itself.
        mParentPanel = As<UEDlgPanel>(above);
        if (!mObjectContainer && above != this)
            mObjectContainer = As<UEDlgIObjectContainer>(above);
    }
    if (mObjectContainer)
        mObjectContainer->AddObject(this);
}

void UEDlgObjectBase::OnScreenSizeChanged() {}

// Releases at once and ignores the flag; a subclass can override this to decide otherwise.
void UEDlgObjectBase::TryRelease(bool) {
    Release();
}

// Dispatches to the virtual `OnRelease`, which is why an override of that must not call `Release`:
// the two would call each other without end.
void UEDlgObjectBase::Release() {
    OnRelease();
}

void UEDlgObjectBase::OnRelease() {}

std::string UEDlgObjectBase::name() const {
    return mGameObject ? mGameObject->Name() : "";
}

void UEDlgObjectBase::name(const std::string& name) {
    if (mGameObject)
        mGameObject->Name(name);
}

Ref<UEDlgPanel> UEDlgObjectBase::ParentPanel() const {
    return mParentPanel;
}

// Null also when the parent is a control but not a `UEDlgObject`, since only that class is asked
// for a table.
LuaTable UEDlgObjectBase::GetParentDlgLuaTable() const {
    const Ref<UEDlgObject> parent = As<UEDlgObject>(mParentDlg);
    return parent ? parent->GetLuaTable() : nullptr;
}

// The panel's flag wins over the control's own, which counts only while no panel is linked.
bool UEDlgObjectBase::IsFromLua() const {
    return mParentPanel ? mParentPanel->mIsFromLua : mIsFromLua;
}

// A missing object gives no value here, unlike `GetRelativePath`, which gives an empty string for
// it.
std::optional<std::string> UEDlgObjectBase::GetFullName(bool useCache) const {
    if (!mGameObject)
        return std::nullopt;
    return UEUITools::GetHierarchy(mGameObject, useCache);
}

// Builds the path from the bottom up. For Item under List under this control, the first step gives
// "Item", the second "List/Item", and the third reaches this transform and returns it. This
// control's own name is left out, as `Find` starts below it.
std::string UEDlgObjectBase::GetRelativePath(const Ref<UEDlgObjectBase>& relativeObj) const {
    if (!mGameObject)
        return "";
    if (!relativeObj)
        return UEUITools::GetHierarchy(mGameObject, false);
    // The loop below would return an empty path for the control itself, and `Find` rejects an
    // empty path.
    if (relativeObj == this)
        return UEDlgInternalDef::SELF_PATH;

    std::string path;
    for (Handle<Transform> level = relativeObj->mTransform; level; level = level->Parent()) {
        if (level == mTransform)
            return path;
        // The first level is taken alone so that the path gets no trailing slash.
        path = path.empty() ? level->Name() : level->Name() + "/" + path;
    }
    // Reached when the climb passes the top of the scene without meeting this transform, or when
    // `relativeObj` has no transform and the loop does not run.
    Log::Error("GetRelativePath Error, " + relativeObj->name() + "\nCan not find child obj .");
    return "";
}

// Look-up

Handle<SceneObject> UEDlgObjectBase::GetGameObject(bool showErrorLog) const {
    CheckMisuse("GetGameObject", showErrorLog);
    return mGameObject;
}

Handle<Transform> UEDlgObjectBase::GetTransform(bool showErrorLog) const {
    CheckMisuse("GetTransform", showErrorLog);
    return mTransform;
}

// -1 stands for a missing object, as it does in `GetLayer`.
int UEDlgObjectBase::GetGameObjectInstanceID() const {
    return mGameObject ? mGameObject->InstanceId() : -1;
}

Handle<Transform> UEDlgObjectBase::Find(const std::string& name, bool showErrorLog) const {
    CheckMisuse("Find", showErrorLog);
    return FindChild(name, false);
}

Handle<Transform> UEDlgObjectBase::FindChild(const std::string& name, bool showErrorLog) const {
    CheckMisuse("FindChild", showErrorLog);
    return mTransform ? mTransform->Find(name) : nullptr;
}

// Looks a component up by path, through the cache when there is one, otherwise directly with
// `Internal_Find`. An empty path or a null type gives null without a search or a log about the
// path.
Handle<Component> UEDlgObjectBase::Find(const std::string& path, const Type* type, bool showErrorLog,
                                        bool showFindErrorLog) {
    CheckMisuse("Find", showErrorLog);
    if (!mTransform || path.empty() || !type)
        return nullptr;
    // Two conditions must hold: the panel asks for caching, and the class of this control supplies
    // a cache. `GetDlgCache` gives null in this class, so a control without an override searches
    // directly.
    const Handle<DlgCache> cache = mParentPanel && mParentPanel->IsPanelUseCache() ? GetDlgCache() : nullptr;
    if (!cache)
        return Internal_Find(path, type, showFindErrorLog);

    Handle<Component> found;
    const auto search = [&] {
        found = Internal_Find(path, type, showFindErrorLog);
        if (cache)
            cache->CacheFindCompnent(path, type, found);
    };
    // Even when the cache has an answer, `found` can be null. The check below then searches again,
    // so a child that appeared since the last look-up is found and stored.
    if (!cache->GetFindCompnent(path, type, found))
        search();
    // "Not found" is never trusted.
    if (!found)
        search();
    return found;
}

// A path that resolves to an object lacking the component gives null silently; the log is for
// paths that lead nowhere. It also needs `IsShowOnCreateError`, which is false in this class, and
// a control that still has a name to report.
Handle<Component> UEDlgObjectBase::Internal_Find(const std::string& path, const Type* type, bool showFindErrorLog) {
    if (const Handle<Transform> found = path == UEDlgInternalDef::SELF_PATH ? mTransform : FindChild(path, false))
        return found->GetComponent(type);
    if (showFindErrorLog && IsShowOnCreateError() && !name().empty())
        UEUITools::LogException(fmt::format("Can NOT find transform in '{}', path is '{}'", name(), path));
    return nullptr;
}

// Despite its name this can change the scene, because it goes through `GetOrAddComponent`.
Handle<Component> UEDlgObjectBase::Find(const Type* type, bool showErrorLog) {
    CheckMisuse("Find", showErrorLog);
    return GetOrAddComponent(type, false);
}

Handle<Component> UEDlgObjectBase::GetComponent(const Type* type, bool showErrorLog) const {
    CheckMisuse("GetComponent<T>", showErrorLog);
    return mGameObject && type ? mGameObject->GetComponent(type) : nullptr;
}

Handle<Component> UEDlgObjectBase::GetComponent(const std::string& cmpname, bool showErrorLog) const {
    CheckMisuse("GetComponent", showErrorLog);
    return mGameObject ? mGameObject->GetComponent(cmpname) : nullptr;
}

Handle<Component> UEDlgObjectBase::GetOrAddComponent(const Type* type, bool showErrorLog) {
    CheckMisuse("GetOrAddComponent", showErrorLog);
    return type ? UEMonoTools::GetOrAddComponent(mGameObject, type) : nullptr;
}

// The first test keeps a control without an object from matching a null argument.
bool UEDlgObjectBase::IsSameGameObject(const Handle<SceneObject>& other, bool showErrorLog) const {
    CheckMisuse("IsSameGameObject", showErrorLog);
    return mGameObject && mGameObject == other;
}

bool UEDlgObjectBase::IsChild(const Handle<Transform>& child, bool showErrorLog) const {
    CheckMisuse("IsChild", showErrorLog);
    return mTransform && child && child->IsChildOf(mTransform);
}

Handle<DlgCache> UEDlgObjectBase::GetDlgCache() {
    return nullptr;
}

bool UEDlgObjectBase::IsShowOnCreateError() {
    return false;
}

// Visibility

bool UEDlgObjectBase::Show() {
    // Goes through the virtual `ActiveObj`, as `Hide` does, so a subclass that overrides it sees
    // both.
    ActiveObj(true, false);
    return true;
}

// Dispatches to the virtual `Show` and `Hide`, so their overrides run here and in `ToggleShow`
// too. The result of `Show` is dropped.
void UEDlgObjectBase::Show(bool isShow) {
    if (isShow)
        Show();
    else
        Hide();
}

void UEDlgObjectBase::Hide() {
    ActiveObj(false, false);
}

void UEDlgObjectBase::ToggleShow() {
    Show(!IsShow());
}

// Reads the object's own switch: a control under an inactive parent still counts as shown.
// `IsShowInHierarchy` takes the parents into account.
bool UEDlgObjectBase::IsShow() const {
    return IsShowSelf(false);
}

void UEDlgObjectBase::ActiveObj(bool isActive, bool showErrorLog) {
    CheckMisuse("ActiveObj", showErrorLog);
    SetGameObjectActive(isActive, false);
}

void UEDlgObjectBase::SetGameObjectActive(bool isActive, bool showErrorLog) {
    CheckMisuse("SetGameObjectActive", showErrorLog);
    // Asking for the state it already has leaves the object untouched.
    if (mGameObject && mGameObject->ActiveSelf() != isActive)
        mGameObject->SetActive(isActive);
}

bool UEDlgObjectBase::IsShowSelf(bool showErrorLog) const {
    CheckMisuse("IsShowSelf", showErrorLog);
    return mGameObject && mGameObject->ActiveSelf();
}

bool UEDlgObjectBase::IsShowInHierarchy(bool showErrorLog) const {
    CheckMisuse("IsShowInHierarchy", showErrorLog);
    return mGameObject && mGameObject->ActiveInHierarchy();
}

bool UEDlgObjectBase::IsParentPanelShow() const {
    return mParentPanel && mParentPanel->IsShow();
}

void UEDlgObjectBase::Reactive() {
    // A hidden object must be left alone, since the steps below end by switching it on.
    if (!IsShowInHierarchy(false))
        return;
    // Switching the object can run other code that drops the last reference to this control. This
    // one keeps it alive until the flag below is written.
    const Ref<UEDlgObjectBase> self = this;
    // Set around both switches so that code they trigger can tell, through `IsReactiving`, a
    // refresh from a real hide or show. `SetGameObjectActive` is used directly to pass by
    // overrides of `Show`, `Hide` and `ActiveObj`.
    mIsReactiving = true;
    SetGameObjectActive(false, false);
    SetGameObjectActive(true, false);
    mIsReactiving = false;
}

// Hierarchy

Handle<Transform> UEDlgObjectBase::GetParent(bool showErrorLog) const {
    CheckMisuse("GetParent", showErrorLog);
    return mTransform ? mTransform->Parent() : nullptr;
}

void UEDlgObjectBase::SetParentTransform(const Handle<Transform>& parent, bool isReactiveIfParentChanged,
                                         bool showErrorLog) {
    CheckMisuse("SetParent", showErrorLog);
    // An unchanged parent returns here, so it causes no off and on switch either.
    if (!mTransform || mTransform->Parent() == parent.Get())
        return;
    mTransform->Parent(parent);
    if (isReactiveIfParentChanged)
        Reactive();
}

void UEDlgObjectBase::SetParent(const Ref<UEDlgObjectBase>& parent) {
    if (parent)
        SetParentTransform(parent->mTransform, true, false);
}

void UEDlgObjectBase::CopyTransformInfo(const Ref<UEDlgObjectBase>& obj) {
    if (!obj)
        return;
    // The parent comes first because local values are relative to it, and changing it with the
    // world pose kept rewrites them. Set earlier, the copied rotation, position and scale would be
    // lost.
    SetParentTransform(obj->GetParent(false), true, false);
    localRotation(obj->localRotation());
    localPosition(obj->localPosition());
    localScale(obj->localScale());
}

void UEDlgObjectBase::SetChildIdentity(const Ref<UEDlgObjectBase>& child, bool changeLayer,
                                       bool reactiveIfParentChanged) {
    if (!child || !mGameObject)
        return;
    // The helper stands on the left so that it runs whatever the flag says; the flag decides only
    // about the switch off and on, which also needs the helper to return true.
    if (UEMonoTools::SetChildIdentity(mGameObject, child->mGameObject, changeLayer) && reactiveIfParentChanged)
        child->Reactive();
}

void UEDlgObjectBase::SetChildIdentityByGameObject(const Handle<SceneObject>& child, bool changeLayer) {
    if (mGameObject)
        UEMonoTools::SetChildIdentity(mGameObject, child, changeLayer);
}

void UEDlgObjectBase::DestroyGameObject(bool showErrorLog) {
    CheckMisuse("Destroy", showErrorLog);
    if (mGameObject)
        UEMonoTools::Destroy(mGameObject);
}

void UEDlgObjectBase::DestroyAllChildren(bool showErrorLog) {
    CheckMisuse("DestroyAllChildren", showErrorLog);
    if (mGameObject)
        UEMonoTools::DestroyAllChildren(mGameObject, false);
}

int UEDlgObjectBase::GetLayer() const {
    return mGameObject ? mGameObject->Layer() : -1;
}

void UEDlgObjectBase::SetLayer(int layer) {
    if (mGameObject)
        UEMonoTools::SetLayer(mGameObject, layer);
}

void UEDlgObjectBase::ChangeWidgetsDepthInChildren(int changeValue, bool includeInactive, bool includeParent,
                                                   bool showErrorLog) {
    CheckMisuse("ChangeWidgetsDepthInChildren", showErrorLog);
    // The sum is made in 64 bits because overflow of a signed int is undefined. Casting it back
    // wraps: 2147483647 + 1 becomes -2147483648.
    for (const Handle<Widget>& widget : GetComponentsInChildren<Widget>(includeInactive, includeParent, false))
        widget->Depth(static_cast<int>(int64_t{widget->Depth()} + changeValue));
}

// Further controls

const Type* UEDlgObjectBase::GetUIType() const {
    return UEDlgInternalTools::GetUITypeByControlType(&GetType(), false);
}

// Compares exact types: a component derived from the expected one fails. Without a component there
// is nothing to contradict, and the answer is true.
bool UEDlgObjectBase::_CheckEqualsToComponent(bool showErrorLog) const {
    if (!mComponent || &mComponent->GetType() == GetUIType())
        return true;
    if (showErrorLog) {
        UEUITools::LogException(fmt::format("{} is an {}, CANNOT new as an {} !\nFullName :{}", name(),
                                            mComponent->GetType().name, GetType().name, GetFullName().value_or("")));
    }
    return false;
}

// Copies the scene object, builds a control over the copy and gives it this control's transform
// parent and local pose. On a class mismatch it logs and still returns the control, without the
// pose, so a caller that needs the same class has to check for it.
Ref<UEDlgObjectBase> UEDlgObjectBase::Clone() {
    const Handle<SceneObject> copy = As<SceneObject>(UEMonoTools::Instantiate(mGameObject));
    const Ref<UEDlgObjectBase> result = copy ? CreateControlObject(copy, IsFromLua()) : nullptr;
    if (IsOfClass(result, *this)) {
        result->CopyTransformInfo(this);
        return result;
    }
    UEUITools::LogException(fmt::format("UEDlgObjectBase.Clone() fail, {}", kUnfitResult));
    // With no control made, nothing would refer to the copy and it would stay in the scene. A
    // control of another class keeps it, as that control is returned.
    if (!result)
        UEMonoTools::Destroy(copy);
    return result;
}

// Only the scene object of the clone goes below this control. Its parent as a control is that of
// `childOri`, on which `Clone` runs. A null `childOri` gives null, which `SetChildIdentity`
// ignores.
Ref<UEDlgObjectBase> UEDlgObjectBase::CreateChild(const Ref<UEDlgObjectBase>& childOri) {
    const Ref<UEDlgObjectBase> clone = childOri ? childOri->Clone() : nullptr;
    SetChildIdentity(clone, true, true);
    return clone;
}

Ref<UEDlgGameObject> UEDlgObjectBase::CreateChild(const Ref<HostObject>& childPrefab, bool changeLayer,
                                                  bool showErrorLog) {
    CheckMisuse("CreateChild", showErrorLog);
    const Handle<SceneObject> child =
        mGameObject ? UEMonoTools::CreateChild(mGameObject, childPrefab, changeLayer) : nullptr;
    // The new control is a child in the scene but a sibling among controls: it gets this control's
    // parent, not this control.
    return child ? New<UEDlgGameObject>(GetParentDialog(), child) : nullptr;
}

// Returns what was made even when it has the wrong class or is null, and only logs that. `Clone`
// tests again and adds its own log, so one failure gives two lines.
Ref<UEDlgObjectBase> UEDlgObjectBase::CreateControlObject(const Handle<SceneObject>& newObj, bool fromLua) {
    Ref<UEDlgObjectBase> result;
    // A toolkit control is made again from its own class. Others depend on the `DlgObjectSetting`
    // of the new object, which may lead to a different class, hence the check below.
    if (dynamic_cast<UEToolkitObject*>(this))
        result = UEDlgInternalTools::CreateControlObject(mParentDlg, newObj, &GetType());
    else if (newObj)
        result = UEDlgInternalTools::CreateControlObject(mParentDlg, newObj->GetComponent<DlgObjectSetting>(), fromLua);
    if (!IsOfClass(result, *this))
        UEUITools::LogException(fmt::format("CreateControlObjectfail, {}", kUnfitResult));
    return result;
}

// Pose

Vector3 UEDlgObjectBase::position() const {
    return mTransform ? mTransform->Position() : Vector3();
}

void UEDlgObjectBase::position(const Vector3& value) {
    if (mTransform)
        TransformExtensions::SetPosition(mTransform, value);
}

Vector3 UEDlgObjectBase::localPosition() const {
    return mTransform ? mTransform->LocalPosition() : Vector3();
}

void UEDlgObjectBase::localPosition(const Vector3& value) {
    if (mTransform)
        TransformExtensions::SetLocalPosition(mTransform, value);
}

Quaternion UEDlgObjectBase::rotation() const {
    return mTransform ? mTransform->Rotation() : Quaternion::Identity();
}

void UEDlgObjectBase::rotation(const Quaternion& value) {
    if (mTransform)
        mTransform->Rotation(value);
}

Quaternion UEDlgObjectBase::localRotation() const {
    return mTransform ? mTransform->LocalRotation() : Quaternion::Identity();
}

void UEDlgObjectBase::localRotation(const Quaternion& value) {
    if (mTransform)
        mTransform->LocalRotation(value);
}

Vector3 UEDlgObjectBase::localScale() const {
    return mTransform ? mTransform->LocalScale() : Vector3();
}

void UEDlgObjectBase::localScale(const Vector3& value) {
    if (mTransform)
        TransformExtensions::SetLocalScale(mTransform, value);
}

Vector3 UEDlgObjectBase::forward() const {
    return mTransform ? mTransform->Forward() : Vector3();
}

void UEDlgObjectBase::forward(const Vector3& value) {
    if (mTransform)
        mTransform->Forward(value);
}

Vector3 UEDlgObjectBase::eulerAngles() const {
    return mTransform ? mTransform->EulerAngles() : Vector3();
}

void UEDlgObjectBase::eulerAngles(const Vector3& value) {
    if (mTransform)
        mTransform->EulerAngles(value);
}

Vector3 UEDlgObjectBase::localEulerAngles() const {
    return mTransform ? mTransform->LocalEulerAngles() : Vector3();
}

void UEDlgObjectBase::localEulerAngles(const Vector3& value) {
    if (mTransform)
        mTransform->LocalEulerAngles(value);
}

void UEDlgObjectBase::GetLocalPositionFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(localPosition(), x, y, z);
}

void UEDlgObjectBase::GetPositionFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(position(), x, y, z);
}

void UEDlgObjectBase::GetLocalScaleFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(localScale(), x, y, z);
}

void UEDlgObjectBase::GetLocalRotationFloat4(Out<float> x, Out<float> y, Out<float> z, Out<float> w) const {
    // `localRotation` answers identity without a transform, which has w = 1. The explicit zeros
    // let a script tell a missing transform (0, 0, 0, 0) from an unrotated one (0, 0, 0, 1).
    SplitVector(mTransform ? localRotation() : Quaternion(0, 0, 0, 0), x, y, z, w);
}

void UEDlgObjectBase::GetRotationFloat4(Out<float> x, Out<float> y, Out<float> z, Out<float> w) const {
    SplitVector(mTransform ? rotation() : Quaternion(0, 0, 0, 0), x, y, z, w);
}

// The four numbers are passed on as given, without normalizing them here.
void UEDlgObjectBase::SetLocalRotationFloat4(float x, float y, float z, float w) {
    localRotation(Quaternion(x, y, z, w));
}

void UEDlgObjectBase::SetRotationFloat4(float x, float y, float z, float w) {
    rotation(Quaternion(x, y, z, w));
}

// The result is in this control's own space, whereas `localPosition` is relative to the parent.
// The control's own world position therefore gives zero.
Vector3 UEDlgObjectBase::GetLocalPositionByWorldPosition(const Vector3& worldPos) const {
    return mTransform ? mTransform->InverseTransformPoint(worldPos) : Vector3();
}

Vector3 UEDlgObjectBase::GetLocalPositionByScreenPosition(const Vector2& touchPos) const {
    // Without a camera for the 2D layer the answer is zero, and the conversion is not tried. Zero
    // is also a valid position, so a caller cannot tell the two apart.
    if (!DlgRoot::Instance()->GetCameraByLayer(DlgCamLayer::UI_2D))
        return {};
    return GetLocalPositionByWorldPosition(UEUITools::ScreenToWorldPoint(touchPos));
}

// The transform is passed twice, as the space to measure in and as the object to measure.
Bounds UEDlgObjectBase::CalculateRelativeWidgetBounds() const {
    return mTransform ? WidgetBounds::Relative(mTransform, mTransform) : Bounds();
}

} // namespace UEDialog
