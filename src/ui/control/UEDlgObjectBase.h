#pragma once

#include "core/Prelude.h"
#include "core/UEMonoTools.h"
#include "host/math/Bounds.h"
#include "host/script/LuaTable.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/tween/Tween.h"
#include "ui/control/UEDlgInterfaces.h"

#include <variant>

namespace UEDialog {

class BindWithTransform;
class DlgCache;
class UEDlgGameObject;
class UEDlgPanel;
class UIEffect;
class UIResPool;

using DelegateAddEffect = Delegate<void(const Ref<UIEffect>&)>;

/// A control: the safe surface that scripts get over one component of a dialog. It does not own the scene object, and
/// every operation answers a neutral value, or does nothing, once that is gone. The nearest container above it, its
/// setting and the scripts own it; its own links upward are weak. Main thread only.
///
/// Operations with `showErrorLog` reach behind that surface. Unless the flag is cleared they log a reminder, and then
/// do their work all the same.
///
/// A subclass inherits the four ways of making a control with `using Base::Base;`.
class UE_SCRIPT UEDlgObjectBase : public Object {
public:
    /// An empty control, for a later `Create`.
    UEDlgObjectBase() = default;
    UEDlgObjectBase(const Ref<UEDlgObjectBase>& parent, const Handle<Component>& component);
    /// Over the component of `GetUIType` at `path` below the parent. Stays empty without a parent.
    UEDlgObjectBase(const Ref<UEDlgObjectBase>& parent, const std::string& path);
    /// Over the component of `GetUIType` on the cousin's object, added when missing. Stays empty without either.
    UEDlgObjectBase(const Ref<UEDlgObjectBase>& parent, const Ref<UEDlgObjectBase>& cousin);

    // Creation, links and release
    virtual void Create(const Ref<UEDlgObjectBase>& parent, const Handle<Component>& component);
    virtual void OnCreate();
    /// The script of its own table; empty for a control that makes none.
    virtual std::string GetLuaFileName();
    UE_HIDDEN void SetComponent(const Handle<Component>& component);
    /// Also finds its panel, and registers it with the nearest container.
    UE_HIDDEN void SetParentDlg(const Ref<UEDlgObjectBase>& parent);
    UE_HIDDEN virtual void OnScreenSizeChanged();
    UE_HIDDEN virtual void TryRelease(bool isOnDestory = false);
    UE_HIDDEN virtual void Release();

    UE_PROPERTY virtual std::string name() const;
    UE_PROPERTY virtual void name(const std::string& name);
    UE_PROPERTY bool IsNull() const { return !mComponent; }
    UE_PROPERTY Ref<UEDlgPanel> ParentPanel() const;
    Ref<UEDlgObjectBase> GetParentDialog() const { return mParentDlg; }
    LuaTable GetParentDlgLuaTable() const;
    /// Whether its dialog was opened by a script.
    bool IsFromLua() const;
    std::optional<std::string> GetFullName(bool useCache = true) const;
    /// The path of `relativeObj` below this control, for `Find`; without one, its own full name.
    std::string GetRelativePath(const Ref<UEDlgObjectBase>& relativeObj = nullptr) const;

    /// The wrapped component, if it is a `T`.
    template <class T>
    Handle<T> Wrapped() const {
        return As<T>(mComponent);
    }

    // Look-up
    Handle<SceneObject> GetGameObject(bool showErrorLog = true) const;
    Handle<Transform> GetTransform(bool showErrorLog = true) const;
    int GetGameObjectInstanceID() const;
    UE_HIDDEN Handle<Transform> Find(const std::string& name, bool showErrorLog = true) const;
    UE_HIDDEN Handle<Transform> FindChild(const std::string& name, bool showErrorLog = true) const;
    /// "#SELF" is its own object. A dialog that uses the cache remembers the answers.
    UE_HIDDEN Handle<Component> Find(const std::string& path, const Type* type, bool showErrorLog = true,
                                     bool showFindErrorLog = false);
    /// On its own object, added when missing.
    UE_HIDDEN Handle<Component> Find(const Type* type, bool showErrorLog = true);
    Handle<Component> GetComponent(const Type* type, bool showErrorLog = true) const;
    Handle<Component> GetComponent(const std::string& cmpname, bool showErrorLog = true) const;
    UE_HIDDEN Handle<Component> GetOrAddComponent(const Type* type, bool showErrorLog = true);
    UE_HIDDEN bool IsSameGameObject(const Handle<SceneObject>& other, bool showErrorLog = true) const;
    /// True also for its own transform.
    UE_HIDDEN bool IsChild(const Handle<Transform>& child, bool showErrorLog = true) const;
    UE_HIDDEN virtual Handle<DlgCache> GetDlgCache();
    /// Whether a path that `Find` cannot resolve is worth a log line.
    UE_HIDDEN virtual bool IsShowOnCreateError();

    template <class T>
    Handle<T> GetComponent(bool showErrorLog = true) const {
        CheckMisuse("GetComponent<T>", showErrorLog);
        return mGameObject ? mGameObject->GetComponent<T>() : nullptr;
    }
    template <class T>
    Handle<T> AddComponent(bool showErrorLog = true) {
        CheckMisuse("AddComponent<T>", showErrorLog);
        return mGameObject ? mGameObject->AddComponent<T>() : nullptr;
    }
    template <class T>
    Handle<T> GetOrAddComponent(bool showErrorLog = true) {
        CheckMisuse("GetOrAddComponent<T>", showErrorLog);
        return UEMonoTools::GetOrAddComponent<T>(mGameObject);
    }
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false, bool includeParent = true,
                                     bool showErrorLog = true) const {
        CheckMisuse("GetComponentInChildren<T>", showErrorLog);
        return UEMonoTools::GetComponentInChildren<T>(mGameObject, includeInactive, includeParent);
    }
    template <class T>
    List<Handle<T>> GetComponentsInChildren(bool includeInactive = false, bool includeParent = true,
                                            bool showErrorLog = true) const {
        CheckMisuse("GetComponentsInChildren<T>", showErrorLog);
        return UEMonoTools::GetComponentsInChildren<T>(mGameObject, includeInactive, includeParent)
            .value_or(List<Handle<T>>());
    }
    template <class T>
    Handle<T> GetComponentInChildrenByName(const std::string& name, bool includeInactive = false, bool showLog = false,
                                           bool showErrorLog = true) const {
        CheckMisuse("GetComponentInChildrenByName<T>", showErrorLog);
        return UEMonoTools::GetComponentInChildrenByName<T>(mGameObject, name, includeInactive, showLog);
    }
    template <class T>
    void RemoveComponentsInChildren(bool includeInactive = false, bool includeParent = true, bool showErrorLog = true) {
        CheckMisuse("RemoveComponentsInChildren<T>", showErrorLog);
        UEMonoTools::RemoveComponentsInChildren<T>(mGameObject, includeInactive, includeParent);
    }

    // Visibility
    virtual bool Show();
    void Show(bool isShow);
    virtual void Hide();
    void ToggleShow();
    virtual bool IsShow() const;
    UE_HIDDEN virtual void ActiveObj(bool isActive, bool showErrorLog = true);
    UE_HIDDEN void SetGameObjectActive(bool isActive, bool showErrorLog = true);
    UE_HIDDEN bool IsShowSelf(bool showErrorLog = true) const;
    bool IsShowInHierarchy(bool showErrorLog = true) const;
    UE_HIDDEN bool IsParentPanelShow() const;
    /// Switches a visible object off and on, without a hide or show for its script.
    UE_HIDDEN void Reactive();
    UE_HIDDEN bool IsReactiving() const { return mIsReactiving; }

    // Hierarchy
    UE_HIDDEN Handle<Transform> GetParent(bool showErrorLog = true) const;
    /// Keeps the world pose.
    void SetParentTransform(const Handle<Transform>& parent, bool isReactiveIfParentChanged, bool showErrorLog = true);
    void SetParent(const Ref<UEDlgObjectBase>& parent);
    UE_HIDDEN void CopyTransformInfo(const Ref<UEDlgObjectBase>& obj);
    void SetChildIdentity(const Ref<UEDlgObjectBase>& child, bool changeLayer = true,
                          bool reactiveIfParentChanged = true);
    void SetChildIdentityByGameObject(const Handle<SceneObject>& child, bool changeLayer = true);
    UE_HIDDEN virtual void DestroyGameObject(bool showErrorLog = true);
    void DestroyAllChildren(bool showErrorLog = true);
    int GetLayer() const;
    void SetLayer(int layer);
    void ChangeWidgetsDepthInChildren(int changeValue, bool includeInactive = false, bool includeParent = true,
                                      bool showErrorLog = true);

    // Further controls. They get this control's parent as theirs.
    /// The class of component that this class of control wraps.
    UE_HIDDEN const Type* GetUIType() const;
    bool _CheckEqualsToComponent(bool showErrorLog = false) const;
    Ref<UEDlgObjectBase> Clone();
    Ref<UEDlgObjectBase> CreateChild(const Ref<UEDlgObjectBase>& childOri);
    /// From a template or a scene object.
    Ref<UEDlgGameObject> CreateChild(const Ref<HostObject>& childPrefab, bool changeLayer = true,
                                     bool showErrorLog = true);
    UE_HIDDEN Ref<UEDlgObjectBase> CreateControlObject(const Handle<SceneObject>& newObj, bool fromLua);

    // Pose
    UE_PROPERTY Vector3 position() const;
    UE_PROPERTY void position(const Vector3& value);
    UE_PROPERTY Vector3 localPosition() const;
    UE_PROPERTY void localPosition(const Vector3& value);
    UE_PROPERTY Quaternion rotation() const;
    UE_PROPERTY void rotation(const Quaternion& value);
    UE_PROPERTY Quaternion localRotation() const;
    UE_PROPERTY void localRotation(const Quaternion& value);
    UE_PROPERTY Vector3 localScale() const;
    UE_PROPERTY void localScale(const Vector3& value);
    UE_PROPERTY Vector3 forward() const;
    UE_PROPERTY void forward(const Vector3& value);
    UE_PROPERTY Vector3 eulerAngles() const;
    UE_PROPERTY void eulerAngles(const Vector3& value);
    UE_PROPERTY Vector3 localEulerAngles() const;
    UE_PROPERTY void localEulerAngles(const Vector3& value);
    // These spare scripts a record. All are zero without a transform, the rotations too.
    void GetLocalPositionFloat3(Out<float> x, Out<float> y, Out<float> z) const;
    void GetPositionFloat3(Out<float> x, Out<float> y, Out<float> z) const;
    void GetLocalScaleFloat3(Out<float> x, Out<float> y, Out<float> z) const;
    void GetLocalRotationFloat4(Out<float> x, Out<float> y, Out<float> z, Out<float> w) const;
    void GetRotationFloat4(Out<float> x, Out<float> y, Out<float> z, Out<float> w) const;
    void SetLocalRotationFloat4(float x, float y, float z, float w);
    void SetRotationFloat4(float x, float y, float z, float w);
    Vector3 GetLocalPositionByWorldPosition(const Vector3& worldPos) const;
    Vector3 GetLocalPositionByScreenPosition(const Vector2& touchPos) const;
    Bounds CalculateRelativeWidgetBounds() const;

    // Tween groups, on its object and below
    bool PlayTween(int groupId, bool playForward = true, const Delegate<void()>& callback = nullptr,
                   bool continueIfPlaying = false, bool useCache = true);
    void StopTween(int groupId);
    void StopAllTween(bool invodeCallback = false);
    void ResetTween(int groupId, bool isBegin, bool isForceReset = false);
    void SetTweenStyle(int groupId, Tween::Style style);
    /// Also puts the tweens of every group at their start, or end.
    void SetTweenNewID(int oldId, int newId, bool resetToBegin = true);
    /// Knows only the tweens that were there when the group was first asked about.
    bool IsPlayingTween(int groupId);

    // Effects. A control has at most one request outstanding, and refuses others meanwhile.
    bool AddEffect(const std::string& name, const DelegateAddEffect& callback = nullptr,
                   const LuaValue& param = nullptr, bool destoryAllChildren = true, bool changeLayer = true);
    bool AddSkeletal2D(const std::string& name, const DelegateAddEffect& callback = nullptr,
                       const LuaValue& param = nullptr, bool destoryAllChildren = true, bool changeLayer = true);
    /// Runs the destroy callback of every effect on its object and below.
    UE_HIDDEN void NotifyEffectsDestroyed();

    // A pool of copies of its object. `ReleaseRes` is for a copy's control, the rest for the source's.
    void InitResPool();
    Ref<UEDlgObjectBase> GetResFromPool();
    void ReleaseRes(bool resetParent = true);
    void ReleaseAllRes(bool resetParent = true);
    void ReleasePool();
    bool IsAnyResInUse() const;

    // Timed changes of `target`, run by a component on this control's object. Times are seconds.
    void StartChangeAlpha(float from, float to, const Ref<UEDlgObjectBase>& target, float duration, float delay,
                          bool forward, const Delegate<void()>& callback = nullptr);
    void StartChangePosition(const Vector3& from, const Vector3& to, bool isLocal, const Ref<UEDlgObjectBase>& target,
                             float duration, float delay, bool forward, const Delegate<void()>& callback = nullptr);
    void StartChangeScale(const Vector3& from, const Vector3& to, const Ref<UEDlgObjectBase>& target, float duration,
                          float delay, bool forward, const Delegate<void()>& callback = nullptr);
    /// `v3` and `v4` are the curve's control points.
    void MoveOnRandomBezier(const Vector3& fromPos, const Vector3& toPos, const Vector3& v3, const Vector3& v4,
                            float flyTime, float delayTime = 0, Easing tweenType = Easing::Linear);

    // Marks and bindings
    void MarkAsIgnoreJoystick(bool isIgnoreJoystick);
    void MarkAsContentIgnore(ContentIgnore mark);
    bool IsMarkedAsContentIgnore(ContentIgnore mark) const;
    Handle<UEDialog::BindWithTransform> BindWithTransform(const Handle<Transform>& trans);

protected:
    /// Runs `Create` with what the constructor was given, now that it reaches the most derived class.
    void OnConstructed() override;
    /// An override calls its base's `OnRelease`, never `Release`.
    virtual void OnRelease();
    List<Handle<Tween>> TweensOfGroup(int groupId) const;

    Weak<UEDlgObjectBase> mParentDlg;
    Handle<Component> mComponent;
    Weak<UEDlgPanel> mParentPanel;
    Weak<UEDlgIObjectContainer> mObjectContainer;
    Handle<Transform> mTransform;
    Handle<SceneObject> mGameObject;
    bool mIsReactiving = false;
    bool mIsFromLua = false;

private:
    /// What a constructor was given.
    struct Origin {
        Ref<UEDlgObjectBase> parent;
        std::variant<Handle<Component>, std::string, Ref<UEDlgObjectBase>> source;
    };
    /// The controls over a pool's copies. The source control owns the list, and its members only point at it.
    struct PoolControls : Object {
        List<Ref<UEDlgObjectBase>> controls;
    };

    static void CheckMisuse(std::string_view label, bool showErrorLog);
    Handle<Component> Internal_Find(const std::string& path, const Type* type, bool showFindErrorLog);

    std::optional<Origin> mOrigin;
    Ref<UIResPool> mResPool;
    Weak<PoolControls> mPoolObjs;
    Ref<PoolControls> mOwnedPoolObjs;
    bool mIsLoadingEffect = false;
    OrderedMap<int, List<Handle<Tween>>> mTweenPlayingInfoCache;
};

} // namespace UEDialog
