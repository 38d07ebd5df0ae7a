/*
 * Keeps the dialogs in two maps by name, one for open panels and one for closed panels that wait
 * for reuse. OpenDialog takes a panel from the second map or creates one, AddDialogData registers
 * it and tells the script, and RemoveDialogData moves it back or drops it. LateUpdate frees cached
 * panels whose time is up. Scripts may run in the middle of these steps and open or close other
 * dialogs, so methods hold a reference to the manager, work from lists of names and look panels up
 * again. Init supplies the exclusion rules that CanShow consults.
 */
#include "ui/dialog/UIManager.h"

#include "files/UEXmlConfigMan.h"
#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/text/Strings.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/panel/UIShaderFinder.h"
#include "host/toolkit/text/Label.h"
#include "platform/UEPlatformUtil.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/dialog/UIAdapter.h"
#include "ui/dialog/reject/UIRejectMan.h"
#include "ui/dialog/setting/DlgObjectSetting.h"
#include "ui/effect/UIAtlasMan.h"
#include "ui/effect/UIEffectManager.h"
#include "ui/text/localize/DlgLocalizeMan.h"

namespace UEDialog {

namespace {

const FrameHook kRelease(FramePhase::Shutdown, &UIManager::ReleaseInstance, -1);

/// Destroying it releases its controls, which by then have no script to tell.
void DestroySilently(const Ref<UEDlgPanel>& panel) {
    if (!panel)
        return;
    for (const auto& setting : panel->GetComponentsInChildren<DlgObjectSetting>(true, true, false)) {
        // A setting can be without a control, and is then passed over.
        if (const Ref<UEDlgObject> control = setting->GetObject())
            control->ReleaseLuaTable();
    }
    panel->DestroyGameObject(false);
}

} // namespace

// Its life

Ref<UIManager> UIManager::Instance() {
    if (!msInstance)
        msInstance = New<UIManager>();
    return msInstance;
}

void UIManager::OnConstructed() {
    mUIEffectMan = New<UIEffectManager>();
    mRejectMan = New<UIRejectMan>(this);
    mLocalizeMan = New<DlgLocalizeMan>();
}

// msInstance stays set while Release runs, so code that asks for Instance during the teardown gets
// this manager and does not make a second one. The local reference keeps it alive until the
// pointer is cleared.
void UIManager::ReleaseInstance() {
    if (const Ref<UIManager> manager = msInstance)
        manager->Release();
    msInstance = nullptr;
}

void UIManager::Release() {
    // The script goes first, so that nothing the destruction below sets off is reported to it.
    ReleaseLua();
    std::ranges::for_each(mDialogs.Values(), DestroySilently);
    std::ranges::for_each(mClosedDialogs.Values(), DestroySilently);
    mUIEffectMan->Release();
    ClearAllCache();
}

// Both functions are fetched again with each table, because they are called with that table as
// their first argument. ReleaseLua comes through here with null to let go of all three together.
void UIManager::SetLuaTable(const LuaTable& luaTable) {
    mLuaTable = luaTable;
    mAddDialogDataFunction = luaTable.GetFunction("_AddDialogData");
    mRemoveDialogDataFunction = luaTable.GetFunction("_RemoveDialogData");
}

void UIManager::ReleaseLua() {
    SetLuaTable(nullptr);
}

// Without the rules it stops at once: the localize manager is not initialised and no orientation
// callback is registered.
bool UIManager::Init() {
    const auto rules = UEXmlConfigMan::Instance()->GetConfig<UIRejectConf>(UEXmlConfigMan::ConfigType::UIRejectConf);
    if (!rules) {
        UELogMan::LogError("rejectConf == null");
        return false;
    }
    mRejectMan->InitData(rules);
    mLocalizeMan->Init();
    UEPlatformUtil::SetOnDeviceOrientationChangedCallback({this, &UIManager::OnDeviceOrientationChanged});
    return true;
}

void UIManager::LateUpdate() {
    // Holds the manager for the whole tick, in case something called below drops msInstance.
    const Ref<UIManager> self = this;
    mRejectMan->LateUpdate();
    UEDlgLuaTable::DisposeLuaFunctions();
    ReleaseTimeOutCacheDialog();
}

void UIManager::ClearAllCache() {
    UIShaderFinder::ClearCache();
    UIAtlasMan::Instance()->ClearCache();
}

// Opening and closing

Ref<UEDlgPanel> UIManager::OpenDialog(const std::string& dlgName, bool allowMulti, bool fromLua, bool isLua3DPanel) {
    if (Text::IsBlank(dlgName)) {
        UELogMan::LogError("OpenDialog Error, dlgName.Trim() is null or empty !");
        return nullptr;
    }
    const Ref<UIManager> self = this;
    // Finishing a pending close can change the maps, so it comes before they are read, and the
    // cached panel is looked up afresh below instead of reusing this reference.
    if (const Ref<UEDlgPanel> closing = GetClosedDialog(dlgName); closing && !allowMulti)
        closing->FinishPendingClose();

    Ref<UEDlgPanel> panel = GetDlgPanel(dlgName);
    // An entry whose panel is closed or gone counts as not open, so the name can be opened again.
    if (panel && (panel->IsClosed() || panel->IsNull()))
        panel = nullptr;
    const Ref<UEDlgPanel> cached = GetClosedDialog(dlgName);

    // A further copy bypasses AddDialogData, so neither the maps nor the script learn of it.
    // Opening a new name twice with allowMulti therefore registers the first panel and leaves the
    // second to the caller.
    if (allowMulti && (panel || cached)) {
        panel = UEDlgPanel::CreateInstance(dlgName, fromLua, isLua3DPanel);
    } else if (!panel) {
        // A cached panel that is gone or already being released cannot be revived. A new one is
        // made then, and AddDialogData frees the old one.
        const bool isReusable = cached && !cached->IsNull() && !cached->IsReleasing();
        panel = isReusable ? Reopen(dlgName, cached) : UEDlgPanel::CreateInstance(dlgName, fromLua, isLua3DPanel);
        // Its script has closed it while it was being made.
        if (panel && panel->IsClosed())
            return panel;
        // This also runs with a null panel when creation failed, which leaves a null entry in
        // mDialogs. That is why loops over that map test each panel, and why the next OpenDialog
        // for the name tries again.
        AddDialogData(dlgName, panel);
    }
    // The script may have closed or shown the panel while it was told of it, so both are checked
    // again.
    if (panel && !panel->IsShow() && !panel->IsClosed())
        panel->Show();
    return panel;
}

// The panel leaves the cache before CreateInternal runs, so that nothing called from there can
// find it as a cached one and free it. AddDialogData then finds no cached panel under the name and
// has nothing to release.
Ref<UEDlgPanel> UIManager::Reopen(const std::string& dlgName, const Ref<UEDlgPanel>& panel) {
    mClosedDialogs.Remove(dlgName);
    DlgRoot::Instance()->SetDlgDestory(panel, false);
    panel->CreateInternal(panel);
    return panel;
}

Ref<UEDlgPanel> UIManager::GetDlgPanel(const std::string& dlgName) const {
    return mDialogs.ValueOr(dlgName);
}

Ref<UEDlgPanel> UIManager::GetClosedDialog(const std::string& dlgName) const {
    return mClosedDialogs.ValueOr(dlgName);
}

void UIManager::HideDialog(const std::string& dlgName) {
    if (const Ref<UEDlgPanel> panel = GetDlgPanel(dlgName))
        panel->Hide();
}

// Looks only among the registered open panels. A cached name, or a further copy made with
// allowMulti, is not reached from here.
void UIManager::CloseDialog(const std::string& dlgName, bool closeImmediately) {
    const Ref<UEDlgPanel> panel = GetDlgPanel(dlgName);
    if (panel && closeImmediately)
        panel->CloseImmediately();
    else if (panel)
        panel->Close();
}

void UIManager::CloseAllDialogBut(const LuaTable& butDialogs) {
    List<std::string> names;
    for (int i = 1, count = butDialogs.Length(); i <= count; ++i) {
        // Entries that are not strings are skipped, so they spare no dialog.
        if (const LuaValue item = butDialogs.Get(i); item.GetKind() == LuaValue::Kind::String)
            names.Add(item.As<std::string>());
    }
    CloseAllDialogBut(names);
}

void UIManager::CloseAllDialogBut(const List<std::string>& butDialogs) {
    const Ref<UIManager> self = this;
    // The names are collected beforehand because closing changes the maps. Cached names are
    // included, but CloseDialog acts on one only if it has been opened again in the meantime.
    for (const std::string& name : GetAllExistDialogNames(true)) {
        if (!butDialogs.Contains(name))
            CloseDialog(name, true);
    }
}

void UIManager::CloseAllDialog() {
    CloseAllDialogBut(List<std::string>());
}

void UIManager::CloseAll() {}

// Registration. The maps are brought up to date before the script hears of it, since it may open or close dialogs.

void UIManager::AddDialogData(const std::string& dlgName, const Ref<UEDlgPanel>& dlgPanel) {
    // This reference keeps the old cached panel alive after its entry is removed, until it is
    // released below.
    const Ref<UEDlgPanel> cached = GetClosedDialog(dlgName);
    mClosedDialogs.Remove(dlgName);
    mDialogs[dlgName] = dlgPanel;
    // When the panel being registered is itself the cached one, it must survive; any other panel
    // cached under the name is replaced and freed.
    if (cached != dlgPanel)
        ForceReleaseCachePanel(cached);
    LuaAddDialogData(dlgName, dlgPanel);
}

void UIManager::RemoveDialogData(const std::string& dlgName, const Ref<UEDlgPanel>& dlgPanel) {
    // A further copy made with allowMulti does not hold the name, so its closing stops here and
    // the registered panel stays open.
    if (!dlgPanel || GetDlgPanel(dlgName) != dlgPanel)
        return;
    mDialogs.Remove(dlgName);
    if (dlgPanel->IsPanelUseCache()) {
        // Idle time counts from here. With the default life of 300 seconds, a panel cached at
        // second 100 is freed by the first late tick at second 400 or after.
        dlgPanel->LastCacheTimeStamp(static_cast<float>(Time::RealSeconds()));
        mClosedDialogs[dlgName] = dlgPanel;
    }
    LuaRemoveDialogData(dlgName);
}

void UIManager::LuaAddDialogData(const std::string& dlgName, const Ref<UEDlgPanel>& dlgPanel) {
    mAddDialogDataFunction.Call(mLuaTable, dlgName, dlgPanel);
}

void UIManager::LuaRemoveDialogData(const std::string& dlgName) {
    mRemoveDialogDataFunction.Call(mLuaTable, dlgName);
}

// Queries

List<std::string> UIManager::GetAllExistDialogNames(bool includeClosed) const {
    // Open names come first, then the cached ones.
    List<std::string> names = mDialogs.Keys();
    if (includeClosed)
        names.AddRange(mClosedDialogs.Keys());
    return names;
}

List<Ref<UEDlgPanel>> UIManager::GetAllShownPanels() const {
    List<Ref<UEDlgPanel>> panels = mDialogs.Values();
    // Null entries of dialogs that could not be made are dropped too, so callers may use each
    // panel without a test.
    panels.RemoveAll([](const Ref<UEDlgPanel>& panel) { return !panel || !panel->IsShow(); });
    return panels;
}

List<Ref<UEDlgPanel>> UIManager::OpenPanels() const {
    List<Ref<UEDlgPanel>> panels = GetAllShownPanels();
    panels.RemoveAll([](const Ref<UEDlgPanel>& panel) { return panel->IsClosed(); });
    return panels;
}

List<Ref<UEDlgPanel>> UIManager::GetHigherShowPanelsByDepth(UIDepthType depth) const {
    List<Ref<UEDlgPanel>> panels = OpenPanels();
    // The given depth itself is included: asking for 1000 keeps panels at 1000 and 1100 and drops
    // one at 0.
    panels.RemoveAll([&](const Ref<UEDlgPanel>& panel) { return panel->PanelDepth() < depth; });
    return panels;
}

List<Ref<UEDlgPanel>> UIManager::GetShowPanelsByDepth(UIDepthType depth) const {
    List<Ref<UEDlgPanel>> panels = OpenPanels();
    panels.RemoveAll([&](const Ref<UEDlgPanel>& panel) { return panel->PanelDepth() != depth; });
    return panels;
}

bool UIManager::ExistDlgBackground() const {
    return std::ranges::any_of(GetAllShownPanels(), &UEDlgPanel::WithBackground);
}

Ref<UEDlgPanel> UIManager::FindPanelByTransform(const Handle<Transform>& trans) const {
    for (const Ref<UEDlgPanel>& panel : GetAllShownPanels()) {
        if (panel->IsChild(trans, false))
            return panel;
    }
    return nullptr;
}

bool UIManager::ContainsLayerBut(DlgCamLayer layer, const Ref<UEDlgPanel>& dlgBut) const {
    // With a null dlgBut no panel is left out, since the list holds no null.
    return std::ranges::any_of(
        OpenPanels(), [&](const Ref<UEDlgPanel>& panel) { return panel != dlgBut && panel->ContainsLayer(layer); });
}

bool UIManager::Exist3DDialog(const Ref<UEDlgPanel>& butPanel) const {
    return ContainsLayerBut(DlgCamLayer::UI_3D, butPanel) || ContainsLayerBut(DlgCamLayer::UI_3D_Top, butPanel);
}

bool UIManager::ExistTopDialog(const Ref<UEDlgPanel>& butPanel) const {
    return ContainsLayerBut(DlgCamLayer::UI_2D_Top, butPanel) || ContainsLayerBut(DlgCamLayer::UI_3D_Top, butPanel);
}

std::string UIManager::GetFocusPanelName() const {
    std::string names;
    for (const auto& [name, panel] : mDialogs) {
        if (panel && panel->IsOnFocus())
            names += name;
    }
    return names;
}

Vector2 UIManager::GetLastUIEventPosition() const {
    return EventCamera::LastEventPosition();
}

bool UIManager::IsPhone() const {
    return UIAdapter::IsPhone();
}

// Layers, focus and the screen

void UIManager::ResetAllLayer() {
    for (const Ref<UEDlgPanel>& panel : mDialogs.Values()) {
        if (panel)
            panel->ResetCameraLayer();
    }
}

// The argument only decides whether the focus is worked out again; the panel that receives it may
// be another one.
void UIManager::FocusPanel(const Ref<UEDlgPanel>& panel) {
    if (!panel || !panel->WithBackground())
        return;
    Ref<UEDlgPanel> top;
    for (const Ref<UEDlgPanel>& shown : OpenPanels()) {
        // One that is on its way out tells of that before it stops counting as shown.
        const bool competes = shown->WithBackground() && shown->ShowState() != UIShowState::Hide;
        // The search starts from -1, so a panel must have a depth of at least 0 to win. The
        // comparison is strict, so of two equal depths the one listed first keeps its place.
        if (competes && shown->UIPanelDepth() > (top ? top->UIPanelDepth() : -1))
            top = shown;
    }
    // Every other panel with a backdrop loses the focus before the winner gains it, so that two do
    // not hold it at once. Hidden panels are included, and if there is no winner all of them lose
    // it.
    for (const Ref<UEDlgPanel>& other : mDialogs.Values()) {
        if (other && other != top && other->WithBackground())
            other->Focus(false);
    }
    if (top)
        top->Focus(true);
}

void UIManager::OnDeviceOrientationChanged() {
    for (const Ref<UEDlgPanel>& panel : mDialogs.Values()) {
        if (panel)
            panel->EnableUIAnchors(true);
    }
}

// The exclusion rules

bool UIManager::CanShow(const Ref<UEDlgChild>& dlgBase, bool isRecover) {
    if (!dlgBase)
        return false;
    const Ref<UEDlgPanel> panel = dlgBase->ParentPanel();
    if (!panel) {
        UELogMan::LogError("CanShow Error, dlgBase.ParentPanel == null, dlgBase == " + dlgBase->name());
        return false;
    }
    // A child inside a panel that is not shown is not held against the rules. The panel itself
    // always is.
    if (!dlgBase->IsPanel() && !panel->IsShow())
        return true;

    const Ref<UIManager> self = this;
    // Filled in by the reject manager when it refuses, then handed back to it so that the refusal
    // is recorded.
    Ref<UIRejectInfo> rejectInfo;
    if (mRejectMan->CanShow(isRecover, dlgBase, rejectInfo))
        return true;
    mRejectMan->AddRejectInfo(rejectInfo);
    return false;
}

void UIManager::Reject(const Ref<UEDlgChild>& dlgBase) {
    const Ref<UIManager> self = this;
    mRejectMan->Reject(dlgBase);
}

void UIManager::RecoverReject(const Ref<UEDlgChild>& dlgBase) {
    mRejectMan->Recover(dlgBase);
}

// The cache

void UIManager::ReleaseAllCachePanel() {
    // Any idle time is at least minus infinity, so every cached panel qualifies, even one closed
    // in this very frame. Like the timed release, it does nothing while the cache is off.
    ReleaseCachedPanels(-std::numeric_limits<float>::infinity());
}

void UIManager::ReleaseTimeOutCacheDialog() {
    ReleaseCachedPanels(mCachePanelLifeTime);
}

void UIManager::ReleaseCachedPanels(float leastIdleSeconds) {
    if (!mIsPanelCacheEnable)
        return;
    const Ref<UIManager> self = this;
    const auto now = static_cast<float>(Time::RealSeconds());
    // Releasing a panel may run code that changes the cache. The loop therefore walks a copy of
    // the names and looks each one up again, skipping those that are gone by then.
    for (List<std::string> names = mClosedDialogs.Keys(); !names.empty();) {
        const std::string name = names.TakeLast();
        const Ref<UEDlgPanel> panel = GetClosedDialog(name);
        if (panel && now - panel->LastCacheTimeStamp() >= leastIdleSeconds) {
            // Removed before the release, so that a lookup during it no longer finds a dying
            // panel.
            mClosedDialogs.Remove(name);
            ForceReleaseCachePanel(panel);
        }
    }
}

void UIManager::ForceReleaseCachePanel(const Ref<UEDlgPanel>& panel) {
    if (!panel)
        return;
    panel->FinishPendingClose();
    panel->DestroyGameObject(false);
    // The release that is under way will see to its scripts, and the destruction to the rest.
    if (panel->IsReleasing())
        return;
    // With the cache off, the release cannot put the panel back into it, nor can a nested call
    // start another round of releases. The former value is restored, not simply true, so a cache
    // that was switched off stays off.
    const bool wasEnabled = std::exchange(mIsPanelCacheEnable, false);
    panel->Release();
    mIsPanelCacheEnable = wasEnabled;
}

void UIManager::PlaySound(const std::string& soundPath) {
    mSoundMan.PlaySound(soundPath);
}

void UIManager::OpenRichLabelWordNewLine(bool isOpen) {
    // The switch is a static member of Label, so it is not limited to the dialogs of this manager.
    Label::singleLineKeepsWords = isOpen;
}

} // namespace UEDialog
