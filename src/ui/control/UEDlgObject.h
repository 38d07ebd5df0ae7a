#pragma once

#include "ui/control/UEDlgLuaTable.h"
#include "ui/control/UEDlgObjectBase.h"

namespace UEDialog {

class DlgObjectSetting;

/// A control over a setting behaviour, which owns it and drives it. It may have a script table.
///
/// Requests are counted from one late tick to the next: all shows give one `OnShow`, in the late tick, while the first
/// hide and the first release act at once and the later ones not at all.
class UE_SCRIPT UEDlgObject : public UEDlgObjectBase, public UEDlgILuaTable {
public:
    using UEDlgObjectBase::UEDlgObjectBase;

    /// A component that is no setting is only stored.
    void Create(const Ref<UEDlgObjectBase>& parent, const Handle<Component>& component) override;
    /// The creation sequence. Running it again brings a released control back to life.
    UE_HIDDEN void CreateInternal(const Ref<UEDlgObjectBase>& parent);
    void OnCreate() override;
    UE_HIDDEN Handle<DlgObjectSetting> mObjSetting() const;
    UE_HIDDEN bool IsReferenceSetting(const Handle<DlgObjectSetting>& dlgObjectSetting) const;

    void SetLuaTable(const LuaTable& table) override;
    LuaTable GetLuaTable() override;
    UE_HIDDEN void HandleLuaTable();
    UE_HIDDEN bool NeedSetTableInCSharp();
    UE_HIDDEN LuaTable NewLuaTable();
    UE_HIDDEN void ReleaseLuaTable();

    UE_HIDDEN void TryOnShow();
    UE_HIDDEN void TryOnHide();
    UE_HIDDEN void TryRelease(bool isOnDestory = false) override;
    UE_HIDDEN void ClearOnShowCount(bool callOnShow);
    UE_HIDDEN void ClearAllCount(bool callOnShow = false);
    UE_HIDDEN void Release() override;

    virtual void Update();
    UE_HIDDEN void LateUpdate();
    virtual void OnShow();
    virtual void OnHide();
    UE_HIDDEN void OnIsShowChanged(bool isShow, bool isActiveShowOrHide = true);
    UE_HIDDEN void OnIsShowInHierarchyChanged(bool isShow);

    UE_HIDDEN Handle<DlgCache> GetDlgCache() override;
    UE_HIDDEN bool IsShowOnCreateError() override;

protected:
    virtual void OnCreateInternal();
    virtual void InitGameObjectState();
    virtual void OnPostCreateInternal();
    virtual void HandleOnShowInCreate();
    virtual void RealCallOnShow();
    virtual void HandleOnHideInRelease();
    void OnRelease() override;

    /// Empty without a script table. It keeps itself alive while it calls a script.
    Ref<UEDlgLuaTable> mDlgLuaTable;

private:
    static inline int msNameIndex = 0;

    int mTryOnShowCount = 0;
    int mTryOnHideCount = 0;
    int mTryReleaseCount = 0;
};

} // namespace UEDialog
