/*
 * Loads effect assets, hands out instances of them, and releases each asset once nothing uses it.
 * AddEffect finds or makes the EffectRes for the full path; a loaded asset serves the request at
 * once, otherwise the request waits there until OnEffectLoaded answers it. Instances come from the
 * pool or are created directly, and return through ReleaseEffect. Records, pools and assets all go
 * by the full path, which is also the effect's Name.
 */
#include "ui/effect/UIEffectManager.h"

#include "client/RUDavadoRoot.h"
#include "files/CommonUtility.h"
#include "resource/UEResourceMan.h"
#include "ui/effect/UIEffect.h"

namespace UEDialog {

namespace {

constexpr char kAssetRoot[] = "Assets&Resources&";
constexpr char kEffectFolder[] = "Assets&Resources&Effect&UI&Prefabs&";

Ref<UEResourceMan> ResourceManager() {
    return RUDavadoRoot::Root() ? RUDavadoRoot::ResMgr() : nullptr;
}

} // namespace

// "Fire" becomes "Assets&Resources&Effect&UI&Prefabs&Fire". A name that is already a full path
// stays as it is, so applying this twice does no harm.
std::string UIEffectManager::FullPathOf(const std::string& name) {
    return name.starts_with(kAssetRoot) ? name : kEffectFolder + name;
}

bool UIEffectManager::AddEffect(const std::string& name, const Ref<UEDlgObjectBase>& bind,
                                const DelegateAddEffect& callback, const LuaValue& param, bool changeLayer) {
    if (!CanLoadEffect(name)) {
        // A switched-off effect still gets its callback, with an effect that has no instance. An
        // absent control or name gets null instead.
        callback(New<UIEffect>(name, bind, callback, param, changeLayer));
        return false;
    }
    if (!bind || name.empty()) {
        callback(nullptr);
        return false;
    }
    const std::string fullPath = FullPathOf(name);
    return AddEffect(fullPath, New<UIEffect>(fullPath, bind, callback, param, changeLayer));
}

bool UIEffectManager::AddEffect(const std::string& fullPath, const Ref<UIEffect>& effect) {
    if (!mEffectResDic.Contains(fullPath))
        mEffectResDic[fullPath] = New<EffectRes>(fullPath);
    const Ref<EffectRes> record = mEffectResDic.At(fullPath);
    if (record->Res) {
        // The callback runs within this call, before AddEffect returns. True therefore means that
        // the request was accepted, not that it is still pending or has succeeded.
        effect->Create(record);
    } else {
        // Listed before the load is started, because GetAsset may answer before it returns, and
        // CreateAll serves only listed requests.
        record->AddToCreateEffect(effect);
        GetAsset(fullPath);
    }
    return true;
}

bool UIEffectManager::IsEffectWaitingLoadOnSameGameobject(const std::string& name,
                                                          const Handle<SceneObject>& obj) const {
    const Ref<EffectRes> record = mEffectResDic.ValueOr(FullPathOf(name));
    return record && obj && record->IsWaitingLoadOnSameGameobject(obj);
}

void UIEffectManager::GetAsset(const std::string& name) {
    const Ref<UEResourceMan> resources = ResourceManager();
    // Without a resource manager the asset is loaded on the spot, and the answer takes the same
    // path.
    if (!resources)
        return OnEffectLoaded(name, CommonUtility::GetAsset(name, false));
    // Equal callbacks are merged, so any number of waiting requests take one reference.
    if (!resources->GetAsset(name, {this, &UIEffectManager::OnEffectLoaded}, LOADPRIORITY::HIGH,
                             ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC))
        OnEffectLoaded(name, nullptr);
}

void UIEffectManager::OnEffectLoaded(const std::string& name, const Ref<Object>& asset) {
    // An answer for a record that has been released meanwhile is ignored.
    if (const Ref<EffectRes> record = mEffectResDic.ValueOr(name))
        record->CreateAll(asset);
}

bool UIEffectManager::CanLoadEffect(const std::string& name) const {
    return CanLoadEffectByIndex(GetEffectIndex(name));
}

// Finds the first entry that contains the name anywhere: "Fire" matches an entry "Big_Fire_01". An
// empty name would match every entry, so it gives -1.
int UIEffectManager::GetEffectIndex(const std::string& name) const {
    for (int i = 0; i < mEffectList.Count() && !name.empty(); ++i) {
        if (mEffectList[i].find(name) != std::string::npos)
            return i;
    }
    return -1;
}

bool UIEffectManager::CanLoadEffectByIndex(int effectIndex) const {
    // Effects without a switch, including those with index -1, may load.
    return !mIsLoadEffects.HasIndex(effectIndex) || mIsLoadEffects[effectIndex];
}

Handle<SceneObject> UIEffectManager::GetEffect(const std::string& effectName, const Ref<EffectRes>& effectRes) {
    if (mIsUseEffectPool)
        return mEffectPool.GetEffectFromPool(effectName, *effectRes);
    return UEMonoTools::CreateChild(nullptr, effectRes->Res, false);
}

void UIEffectManager::ReleaseEffect(const std::string& effectName, const Handle<SceneObject>& obj) {
    // It goes the way it came, whatever the switch says now.
    const Ref<UIResPool> pool = mEffectPool.GetResPool(effectName);
    if (pool && pool->Contains(obj))
        return mEffectPool.ReleaseEffectToPool(effectName, obj);
    if (obj)
        UEMonoTools::Destroy(obj);
    DropIfUnused(effectName);
}

void UIEffectManager::ClearTimeoutEffect(bool isForce) {
    // The pool goes first: a record with pooled instances is kept, so instances cleared here let
    // their asset go in the same call.
    mEffectPool.ClearTimeoutEffect(isForce);
    ClearTimeoutEffectRes();
}

void UIEffectManager::ClearTimeoutEffectRes() {
    for (const std::string& name : mEffectResDic.Keys())
        DropIfUnused(name);
}

void UIEffectManager::DropIfUnused(const std::string& name) {
    const Ref<EffectRes> record = mEffectResDic.ValueOr(name);
    // The asset stays while a request waits for it, a live effect uses it, or the pool still has
    // instances of it.
    if (!record || !record->CanRelease() || mEffectPool.GetEffectNum(name) > 0)
        return;
    ReleaseAsset(name);
    mEffectPool.ReleasePoolByResName(name);
}

void UIEffectManager::ReleaseAsset(const std::string& name) {
    const Ref<EffectRes> record = mEffectResDic.At(name);
    // Taken out of the map first, so that a late answer no longer finds it. The local reference
    // keeps the record usable below.
    mEffectResDic.Remove(name);
    record->Clear();
    // Only a load that has succeeded holds a reference.
    if (record->Res)
        CommonUtility::ReleaseAsset(name);
    else if (const Ref<UEResourceMan> resources = ResourceManager())
        resources->ReleaseAssetCallback(name, {this, &UIEffectManager::OnEffectLoaded});
}

void UIEffectManager::Release() {
    // Unlike DropIfUnused, this spares nothing: pools are emptied, then all records go, and
    // requests still waiting are dropped without a callback.
    mEffectPool.ReleasePool();
    for (const std::string& name : mEffectResDic.Keys())
        ReleaseAsset(name);
}

} // namespace UEDialog
