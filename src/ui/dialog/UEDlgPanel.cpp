// Making a panel, and what it keeps. Its show states and its dealings with other dialogs have their own sources.

#include "ui/dialog/UEDlgPanel.h"

#include "client/RUDavadoUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "host/object/Scene.h"
#include "host/reflect/EnumNames.h"
#include "host/reflect/Type.h"
#include "host/toolkit/layout/ScreenAnchor.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "ui/control/UEDlgBackground.h"
#include "ui/control/UEDlgButton.h"
#include "ui/control/UEDlgInternalTools.h"
#include "ui/control/UICameraFix.h"
#include "ui/control/widget/UEDlgTexture.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/dialog/UEUITools.h"
#include "ui/dialog/UIManager.h"
#include "ui/dialog/setting/DlgPanelSetting.h"
#include "ui/dialog/setting/DlgViewBaseSetting.h"
#include "ui/text/localize/DlgLocalize.h"

#include <fmt/format.h>

namespace UEDialog {

namespace {

// The separator in these paths is "&". "Pad" gives "Assets&Resources&Interface&Dialog&Pad&", whose
// trailing separator lets the panel name follow directly.
std::string DialogFolder(std::string_view name) {
    return fmt::format("Assets&Resources&Interface&Dialog&{}&", name);
}

/// The folders to try before "Phone".
List<std::string_view> PreferredFolders() {
    // The first folder that yields a panel wins, so the order is a ranking. With both flags true
    // it is PadUS, Pad, PhoneUS and then Phone: a general tablet layout goes before a regional
    // phone one. MultiPack goes before them all.
    const bool isOverseas = RUDavadoUtil::IsAmericaChannel(-1);
    const bool isTablet = !UIManager::Instance()->IsPhone();
    List<std::string_view> folders;
    if (RUDavadoUtil::IsIOSMultiPackageInReview())
        folders.Add("MultiPack");
    if (isTablet && isOverseas)
        folders.Add("PadUS");
    if (isTablet)
        folders.Add("Pad");
    if (isOverseas)
        folders.Add("PhoneUS");
    return folders;
}

// Takes the common base, so that one helper serves buttons, sub-dialogs and textures. Null, or an
// object that is not a control, is passed over.
void ReleaseControl(const RefBase& control) {
    if (const Ref<UEDlgObjectBase> held = As<UEDlgObjectBase>(control))
        held->TryRelease(false);
}

} // namespace

// Making one

Ref<UEDlgPanel> UEDlgPanel::CreateInstance(const std::string& panelName, bool fromLua, bool isLua3DPanel) {
    return CreateInstance(DlgPanelMapping::GetTypeByName(panelName, fromLua, isLua3DPanel), panelName, fromLua);
}

Ref<UEDlgPanel> UEDlgPanel::CreateInstance(const Type* type, const std::string& panelName, bool fromLua) {
    // A panel need not exist in a preferred folder, so a missing prefab is not logged here. Only
    // the last try, in "Phone", reports it.
    for (const std::string_view folder : PreferredFolders()) {
        if (const Ref<UEDlgPanel> panel = CreateInstance(type, DialogFolder(folder), panelName, fromLua, true, false))
            return panel;
    }
    return CreateInstance(type, DialogFolder("Phone"), panelName, fromLua, true, true);
}

Ref<UEDlgPanel> UEDlgPanel::CreateFromPath(const Type* type, const std::string& panelPath, char separator, bool fromLua,
                                           bool fromBundle) {
    // "A/B/Login" with '/' gives nameStart 4, so the root is "A/B/" and the name "Login". Without
    // a separator rfind returns npos, adding 1 wraps to 0, and the whole path becomes the name.
    const size_t nameStart = panelPath.rfind(separator) + 1;
    return CreateInstance(type, panelPath.substr(0, nameStart), panelPath.substr(nameStart), fromLua, fromBundle, true);
}

Ref<UEDlgPanel> UEDlgPanel::CreateInstance(const Type* type, const std::string& panelPathRoot,
                                           const std::string& panelName, bool fromLua, bool fromBundle, bool showLog) {
    const std::string path = panelPathRoot + panelName + RUDavadoFileUtil::PrefabExt;
    const Handle<SceneObject> copy = DlgRoot::CreateDlgPanel(UEUITools::GetPanelPrefab(path, fromBundle));
    if (!copy) {
        if (showLog)
            UEUITools::LogException("Cannot find ui path : " + path);
        return nullptr;
    }

    const Handle<DlgPanelSetting> setting = copy->GetComponent<DlgPanelSetting>();
    // The type is checked before Create, so that an unrelated class is not even instantiated.
    const Ref<UEDlgPanel> panel = type && type->IsA(TypeOf<UEDlgPanel>()) ? As<UEDlgPanel>(type->Create()) : nullptr;
    if (!setting || !panel) {
        if (!setting)
            UEUITools::LogException("No DlgPanelSetting script is attached to the template of " + panelName);
        else
            UELogMan::LogError("type is not a DlgPanel, type == " + (type ? type->name : ""));
        // No panel has taken charge of the copy yet, so it has to be destroyed here or it would
        // stay behind.
        UEMonoTools::Destroy(copy, true);
        return nullptr;
    }

    // These go in before Create, because creation already uses them: CreateSubDialogs passes on
    // where the panel came from, and scripts may run.
    panel->mPanelName = panelName;
    panel->mPrefabPath = path;
    panel->SetFromLua(fromLua);
    panel->Create(panel, setting);
    return panel;
}

// Puts a copy of a prefab from the DynWidget folder beneath the panel's object and wraps its
// setting component in a control. A missing prefab is logged and gives null.
Ref<UEDlgObject> UEDlgPanel::CreateWidget(const Type* settingType, const std::string& panelName) {
    const std::string path = DialogFolder("DynWidget") + panelName + RUDavadoFileUtil::PrefabExt;
    const Ref<HostObject> prefab = UEUITools::GetPrefab(path, false);
    if (!prefab) {
        UELogMan::LogError("cannot find ui path : " + path);
        return nullptr;
    }
    const Handle<SceneObject> widget = UEMonoTools::CreateChild(mGameObject, prefab, true);
    if (!widget)
        return nullptr;
    return UEDlgInternalTools::CreateControlObject(this, As<DlgObjectSetting>(widget->GetComponent(settingType)),
                                                   false);
}

// The creation sequence, which runs again each time it comes back from the cache

void UEDlgPanel::InitGameObjectState() {
    SetGameObjectActive(true, false);
}

void UEDlgPanel::OnCreateInternal() {
    UEDlgChild::OnCreateInternal();
    Localize();
    if (!mPanel)
        mPanel = GetComponent<Host::Panel>(false);
    if (WithBackground())
        CreateBackground();
    // An empty optional means that nothing has been gathered yet, while an empty list means that a
    // search found nothing. A panel back from the cache is thus not searched again, even when it
    // has no such parts.
    if (!mUIPanels)
        mUIPanels = GetComponentsInChildren<Host::Panel>(true, true, false);
    if (!mUIAnchors)
        GatherAnchors();
    CreateButtons();
    // Clears the last use, including mIsInited, so that the next show runs TryInit again. It has
    // to come before the sub-dialogs are made: their scripts may close the panel, and a later
    // reset would wipe that out.
    Reset();
    CreateSubDialogs();
    mHandledBgPanels.Clear();
    // While default tweens are switched off this stays unset, and WithDefaultAnim answers no.
    if (!mDefaultTweens && UIManager::Instance()->IsPanelDefaultTweenEnable())
        mDefaultTweens = GetDefaultTweens();
    ResetCameraLayer();
    // Removed first, so that running this again does not leave two handlers.
    UICameraFix::RemoveOnScreenResize(this);
    UICameraFix::AddOnScreenResize(this, {this, &UEDlgPanel::ScreenSizeChanged});
}

void UEDlgPanel::Localize() {
    if (const Handle<DlgLocalize> localize = GetComponent<DlgLocalize>(false)) {
        localize->Translate(false);
        // With the component gone, a panel back from the cache is not translated a second time.
        UEMonoTools::Destroy(localize, true);
    }
}

void UEDlgPanel::CreateBackground() {
    if (!mBackground)
        mBackground = As<UEDlgBackground>(CreateWidget<DlgBackground>("DlgBackground"));
    // Needed for a kept backdrop too, since another panel's focus may have hidden it.
    ShowBackground(true);
}

void UEDlgPanel::GatherAnchors() {
    const List<Handle<ScreenAnchor>> anchors = GetComponentsInChildren<ScreenAnchor>(true, true, false);
    mUIAnchors = anchors;
    for (const Handle<ScreenAnchor>& anchor : anchors) {
        anchor->runOnlyOnce = true;
        SetUIAnchorTarget(anchor);
        anchor->onUpdated = {this, &UEDlgPanel::OnEachAnchorUpdated};
    }
}

// Runs at each creation, because OnRelease lets both buttons go even when the panel is cached.
void UEDlgPanel::CreateButtons() {
    const Handle<DlgPanelSetting> setting = mSetting();
    if (!setting)
        return;
    const auto makeButton = [this](const Handle<Component>& button, const Delegate<void()>& onClick) {
        const Ref<UEDlgButton> control = New<UEDlgButton>(Ref<UEDlgObjectBase>(this), button);
        control->SetOnClickCallback(onClick);
        return control;
    };
    BackButton = makeButton(setting->BackButton, {this, &UEDlgPanel::BackButtonOnClick});
    CloseButton = makeButton(setting->CloseButton, {this, &UEDlgPanel::CloseButtonOnClick});
}

void UEDlgPanel::Reset() {
    UEDlgChild::Reset();
    mShowState = UIShowState::None;
    mWaitToClose = false;
    mCurHideTime = 0;
    // Lets the next OnShow leave the layer to TryOnPreInit again, as on a new panel.
    mIsFirstShow = true;
    mIsOnFocus = false;
    mObjects.Clear();
}

// Sub-dialogs that still exist are only reset. Otherwise one is made for each setting found, and
// if there are no settings mDlgs stays without a value.
void UEDlgPanel::CreateSubDialogs() {
    if (mDlgs) {
        for (const Ref<UEDlgChild>& dialog : SubDialogs())
            dialog->Reset();
        return;
    }
    if (!mChildSettings)
        mChildSettings = GetComponentsInChildren<DlgChildSetting>(true, false, false);
    // A copy, because a script run by a new sub-dialog may close the panel, and the release can
    // then reset mChildSettings during the loop.
    const List<Handle<DlgChildSetting>> settings = *mChildSettings;
    if (settings.empty())
        return;
    mDlgs.emplace();
    for (const Handle<DlgChildSetting>& setting : settings) {
        const auto dialog = As<UEDlgChild>(UEDlgInternalTools::CreateControlObject(this, setting, mIsFromLua));
        // A sub-dialog's script has closed the panel.
        if (!mDlgs)
            return;
        // A setting may yield a control of another kind, or none. Neither is listed.
        if (dialog)
            mDlgs->Add(dialog);
    }
}

void UEDlgPanel::OnPostCreateInternal() {
    UEDlgChild::OnPostCreateInternal();
    LoadTextures();
}

void UEDlgPanel::LoadTextures() {
    const auto entries = mSetting() ? mSetting()->loadTextures : List<DlgPanelSetting::LoadTextures>();
    // Set to the full number before the first load, so that loads which finish at once cannot
    // bring it to zero early. With one incomplete, one synchronous and one asynchronous entry it
    // goes from 3 to 0, and reaches 0 only when all three have answered. With no entries nothing
    // counts down, and OnTexturesLoaded is not called.
    mToLoadTexturesCount = entries.Count();
    for (const DlgPanelSetting::LoadTextures& entry : entries) {
        if (!entry.texture || entry.texturePath.empty()) {
            // Nothing to load, but the entry has been counted and must be counted off.
            OnEachTextureLoaded(nullptr);
            continue;
        }
        const auto texture = New<UEDlgTexture>(Ref<UEDlgObjectBase>(this), Handle<Component>(entry.texture));
        mLoadTextures.Add(texture);
        if (entry.synchronous) {
            texture->LoadTextureSync(entry.texturePath, true);
            OnEachTextureLoaded(texture);
        } else {
            texture->LoadTexture(entry.texturePath, {this, &UEDlgPanel::OnEachTextureLoaded});
        }
    }
}

void UEDlgPanel::OnEachTextureLoaded(const Ref<UEDlgTexture>&) {
    if (--mToLoadTexturesCount == 0)
        OnTexturesLoaded();
}

void UEDlgPanel::OnTexturesLoaded() {
    if (mDlgLuaTable)
        mDlgLuaTable->OnTexturesLoaded();
}

// Its options

Handle<DlgPanelSetting> UEDlgPanel::mSetting() const {
    return Wrapped<DlgPanelSetting>();
}

int UEDlgPanel::UIPanelDepth() const {
    return mPanel ? mPanel->Depth() : -1;
}

UIDepthType UEDlgPanel::PanelDepth() const {
    return mSetting() ? mSetting()->PanelDepth : UIDepthType::Default;
}

bool UEDlgPanel::WithBackground() const {
    return mSetting() && mSetting()->WithBackground;
}

// A yes also means that the setting and its TweenSetting exist, which PlayHide relies on when it
// reads them without a check.
bool UEDlgPanel::WithDefaultAnim() const {
    const Handle<DlgPanelSetting> setting = mSetting();
    return setting && setting->TweenSetting && setting->TweenSetting->EnableDefaultTween && mDefaultTweens &&
           !mDefaultTweens->empty() && UIManager::Instance()->IsPanelDefaultTweenEnable();
}

// Also asked during release. It uses Existing, and without a manager the answer is no, so
// OnRelease then drops the gathered parts as well.
bool UEDlgPanel::IsPanelUseCache() const {
    const Ref<UIManager> manager = UIManager::Existing();
    return mSetting() && mSetting()->UseCache && manager && manager->IsPanelCacheEnable();
}

List<Handle<Tween>> UEDlgPanel::GetDefaultTweens() const {
    return TweensOfGroup(kDefaultTweenGroup);
}

// The panel waits for these tweens to end, so their style must be Once. The check stops at the
// first that differs and logs where it sits.
bool UEDlgPanel::CheckDefaultTween() const {
    for (const Handle<Tween>& tween : GetDefaultTweens()) {
        if (tween->style == Tween::Style::Once)
            continue;
        UELogMan::LogError(fmt::format("Check Default Tween Error: tweens style == {}, obj == {}",
                                       EnumName(tween->style), UEUITools::GetHierarchy(tween->GetSceneObject())));
        return false;
    }
    return true;
}

// Its controls and sub-dialogs

void UEDlgPanel::AddObject(const Ref<UEDlgObjectBase>& obj) {
    mObjects.Add(obj);
}

void UEDlgPanel::ReleaseObjects() {
    ReleaseEach(mObjects);
}

Ref<UEDlgObject> UEDlgPanel::FindDlgObjectByPath(const std::string& path, bool showFindErrorLog) {
    const auto setting = As<DlgObjectSetting>(Find(path, TypeOf<DlgObjectSetting>(), false, showFindErrorLog));
    return setting ? setting->GetObject() : nullptr;
}

// Returns a copy. Callers run scripts inside their loops, and a script may remove a sub-dialog or
// release the panel. The copy keeps the loop valid and its sub-dialogs alive.
List<Ref<UEDlgChild>> UEDlgPanel::SubDialogs() const {
    return mDlgs.value_or(List<Ref<UEDlgChild>>());
}

// An empty name matches nothing, not even a sub-dialog whose name is empty. Among equal names the
// first wins.
Ref<UEDlgChild> UEDlgPanel::GetDlgDialog(const std::string& dlgName) const {
    for (const Ref<UEDlgChild>& dialog : SubDialogs()) {
        if (!dlgName.empty() && dialog->name() == dlgName)
            return dialog;
    }
    return nullptr;
}

// Filters a copy, so mDlgs keeps its members. No value means that the panel has no list of
// sub-dialogs, and an empty list that none of them is visible.
std::optional<List<Ref<UEDlgChild>>> UEDlgPanel::GetShownDialogs() const {
    std::optional<List<Ref<UEDlgChild>>> shown = mDlgs;
    if (shown)
        shown->RemoveAll([](const Ref<UEDlgChild>& dialog) { return !dialog->IsShowInHierarchy(false); });
    return shown;
}

void UEDlgPanel::RemoveDialog(const Ref<UEDlgChild>& dlgBase) {
    if (mDlgs)
        mDlgs->Remove(dlgBase);
}

// Release

void UEDlgPanel::Release() {
    // Holds the panel until the end, since letting its controls go may drop the last other
    // reference, and mIsReleasing is still written afterwards.
    const Ref<UEDlgPanel> self = this;
    mIsReleasing = true;
    ReleaseObjects();
    UEDlgChild::Release();
    mIsReleasing = false;
}

void UEDlgPanel::OnRelease() {
    UEDlgChild::OnRelease();
    mHandledBgPanels.Clear();
    // The member is emptied before the control is released, so that code reached by the release no
    // longer finds it.
    ReleaseControl(std::exchange(BackButton, nullptr));
    ReleaseControl(std::exchange(CloseButton, nullptr));
    for (const Ref<UEDlgChild>& dialog : SubDialogs())
        ReleaseControl(dialog);
    // Dropped even for a cached panel. CreateSubDialogs makes new ones from mChildSettings, which
    // the cache keeps, without searching the hierarchy again.
    mDlgs.reset();
    for (const Ref<UEDlgTexture>& texture : std::exchange(mLoadTextures, {}))
        ReleaseControl(texture);
    HookTouchStart(false);
    UICameraFix::RemoveOnScreenResize(this);
    // A cached panel comes back with the same object, so what was found in it still holds.
    // Otherwise these references must go with the object.
    if (!IsPanelUseCache())
        ReleaseGatheredParts();
}

void UEDlgPanel::ReleaseGatheredParts() {
    ReleaseControl(std::exchange(mBackground, nullptr));
    mDefaultTweens.reset();
    mUIAnchors.reset();
    mChildSettings.reset();
    mUIPanels.reset();
    mPanel = nullptr;
}

// The variants

void UEDlg3DPanel::ResetCameraLayer() {
    SetCameraLayer(DlgCamLayer::UI_3D);
}

// Goes past ActiveShow, so there is no question to UIManager, no opening tween and no change of
// mIsShow. The answer is true in every case.
bool UEDlgResourcePanel::Show() {
    ActivateQuietly(true);
    return true;
}

void UEDlgResourcePanel::Hide() {
    ActivateQuietly(false);
}

void UEDlgResourcePanel::ActivateQuietly(bool isActive) {
    const bool wasReactiving = std::exchange(mIsReactiving, true);
    ActiveObj(isActive, false);
    // Puts back the earlier value instead of false, so that a call made inside another does not
    // end the outer one's mark.
    mIsReactiving = wasReactiving;
}

// UEDlgChild leaves this hook empty and starts these steps from ActiveShow. Show does not go that
// way here, so the first round runs at creation. If the object is not visible then, OnInit still
// runs and the request for OnPostInit waits for the first OnShow.
void UEDlgResourcePanel::HandleOnShowInCreate() {
    TryOnPreInit();
    if (IsShowInHierarchy(false))
        TryOnShow();
    TryOnPostInit();
}

} // namespace UEDialog
