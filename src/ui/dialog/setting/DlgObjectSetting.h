#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace UEDialog {

class DlgCache;
class DlgPanelSetting;
class UEDlgObject;

/// Base of the behaviours that mark an object of a dialog template as a control and hold its options. It owns that
/// control, and turns its own enabling, disabling and destruction into show, hide and release requests. The UI root
/// ticks it: override `UpdateInternal` or `Tick`, not `Update`. Main thread only.
class UE_SCRIPT DlgObjectSetting : public Behaviour {
public:
    UE_PROPERTY virtual std::string ObjName() const;
    /// The path from the top of the hierarchy, as it was when first asked for.
    UE_PROPERTY std::string FullName() const;
    UE_PROPERTY Handle<Behaviour> behaviour() { return this; }
    int GetObjLayer() const;
    void SetParent(const Handle<Transform>& parent);
    /// Destroys its object at the end of the frame.
    void Destroy();
    UE_HIDDEN Handle<DlgCache> GetDlgCache();

    virtual void Show(bool isShow);
    virtual bool Show();
    virtual void Hide();
    virtual void ActiveObj(bool isActive);
    virtual bool IsShow() const;
    bool IsShowSelf() const;
    virtual bool IsShowInHierarchy() const;

    UE_HIDDEN void SetObject(const Ref<UEDlgObject>& dlgObj);
    Ref<UEDlgObject> GetObject() const { return mDlgObject; }
    bool IsReference(const Ref<UEDlgObject>& dlgObj) const;

    /// Also enables or disables the behaviour.
    void EnableSettingTick(bool isEnable);
    virtual void _Update();
    virtual void _LateUpdate();
    /// These reach every enabled setting once, also one that is enabled on the way.
    UE_HIDDEN static void UpdateDlgObjectSettings();
    UE_HIDDEN static void LateUpdateDlgObjectSettings();

    void Release();
    void ReleaseSettingAndObject();

    // Which class of control it pairs with. Names are empty, and classes null, where there is none.
    std::string GetDefaultControlTypeName() const;
    std::string GetControlTypeNameByObjectName() const;
    /// A game's own control class by its name. Those of the framework's namespace need their full name.
    static const Type* TryGetType(const std::string& className);
    virtual const Type* GetSpecifiedControlType(bool showErrorLog) const;
    bool HasSpecifiedControlType() const;
    /// Whether its object must be named after its control class.
    virtual bool RequireSameObjectName() const;
    /// For a script, only the registered class will do.
    const Type* GetControlType(bool fromLua, bool showErrorLog) const;
    std::string GetControlTypeName(bool showErrorLog, bool createIfNotFound) const;
    std::string GetDefaultObjectName() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// In every frame.
    virtual void UpdateInternal();
    /// In every frame while the tick is on.
    virtual void Tick();
    virtual void OnRelease();

    Handle<DlgPanelSetting> mDlgPanelSetting;
    Ref<UEDlgObject> mDlgObject;
    bool mIsEnableSettingTick = true;

private:
    static void StepAll(void (DlgObjectSetting::*step)(), std::string_view what);
    void LeaveTickList();

    /// In the order enabled. Those that left since the last pass are null.
    static inline List<DlgObjectSetting*> msDlgObjectSettings;
    static inline uint32_t msPass = 0;

    Handle<DlgCache> mDlgCache;
    int mListIndex = -1;
    uint32_t mLastPass = 0;
};

} // namespace UEDialog
