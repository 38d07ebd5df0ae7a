/*
 * Ties one asset reference of the resource manager to the life of a lease. Each request or load
 * makes a fresh `Claim`, which records the manager, the path, the waiting callback and whether a
 * reference arrived. `Release` reads that record to decide what to cancel and what to give back.
 */
#include "render/AssetLease.h"

#include "client/RUDavadoRoot.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {

struct AssetLease::Claim : Object {
    Claim(const std::string& path, const AssetCallback& onLoaded) : path(path), onLoaded(onLoaded) {}

    // `Request` and `Release` both build the callback here, so the one to cancel names the same
    // object and method as the one registered.
    AssetCallback Receiver() { return {this, &Claim::Receive}; }

    void Receive(const std::string& name, const Ref<Object>& asset) {
        // Set before the callback runs, because the callback may release the lease, and `Release`
        // must then see the reference.
        holdsReference = static_cast<bool>(asset);
        // Emptied before the call, so a `Release` from inside finds nothing pending.
        std::exchange(onLoaded, {})(name, asset);
    }

    /// The manager that was asked: a later one knows nothing of this claim.
    const Weak<UEResourceMan> manager = RUDavadoRoot::ResMgr();
    const std::string path;
    /// Empty once the answer has come.
    AssetCallback onLoaded;
    bool holdsReference = false;
};

AssetLease::~AssetLease() {
    Release();
}

bool AssetLease::Request(const std::string& path, const AssetCallback& onLoaded, LOAD_ASYNC async) {
    const auto claim = New<Claim>(path, onLoaded);
    Release();
    // Stored before the manager is asked: the callback may run inside `GetAsset`, and a `Release`
    // there must find this claim. The local reference keeps the claim alive meanwhile.
    mClaim = claim;
    return claim->manager &&
           claim->manager->GetAsset(path, claim->Receiver(), LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE, async);
}

Ref<Object> AssetLease::Load(const std::string& path) {
    const auto claim = New<Claim>(path, nullptr);
    const Ref<Object> asset = claim->manager ? claim->manager->GetAsset(path, ASSET_STAY_TYPE::USE_LIFE) : nullptr;
    claim->holdsReference = static_cast<bool>(asset);
    // The old claim goes only after the new reference is held, so loading the same path again
    // leaves no moment without one.
    Release();
    mClaim = claim;
    return asset;
}

void AssetLease::Release() {
    // Taken out of the member first, so a second `Release`, such as the destructor's, does
    // nothing.
    const Ref<Claim> claim = std::exchange(mClaim, {});
    if (!claim)
        return;
    const bool pending = static_cast<bool>(std::exchange(claim->onLoaded, {}).Target());
    if (!claim->manager)
        return;
    if (pending)
        claim->manager->ReleaseAssetCallback(claim->path, claim->Receiver());
    if (claim->holdsReference)
        claim->manager->ReleaseAsset(claim->path);
}

bool AssetLease::IsListed(const std::string& path) {
    const Ref<UEResourceMan> manager = RUDavadoRoot::ResMgr();
    return manager && manager->HasAsset(path);
}

} // namespace RUDavado
