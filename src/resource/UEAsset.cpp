#include "resource/UEAsset.h"

#include "attack/data/UEAttackActionData.h"
#include "client/RUDavadoRoot.h"
#include "core/UEMonoHelperUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UETextFile.h"
#include "host/asset/Assets.h"
#include "host/object/Template.h"
#include "model/data/UEModelData.h"
#include "resource/LineBlocks.h"
#include "resource/ResourceSupport.h"
#include "resource/bundle/UEBundle.h"

#include <cstddef>

namespace RUDavado {
namespace {

/// The memory of records. A manager keeps one for each loaded asset, and a request reads the record of its asset;
/// among many loaded assets, these blocks keep the records of those in use on a few large pages. Any thread may make
/// or free a record.
SharedLineBlocks& Memory() {
    return LastingLineBlocks<UEAsset>();
}

/// Pieces for records come in odd numbers of lines. Records lie one after another in the order they were made, so the
/// records of assets filed at a regular interval lie at a regular distance from one another. A cache picks a line's
/// set by the low bits of its address; with records of an even number of lines, that distance holds a larger power of
/// two, and the first lines of those records crowd into fewer sets, where they push one another out. At an interval
/// of a hundred, records of two lines use an eighth of the sets of a cache of 512 kB and eight ways, records of three
/// a quarter.
constexpr size_t PieceBytes(size_t size) {
    const size_t lines = (size + LineBlocks::kLineBytes - 1) / LineBlocks::kLineBytes;
    return (lines | 1) * LineBlocks::kLineBytes;
}

} // namespace

void* UEAsset::operator new(size_t size) {
    static_assert(offsetof(UEAsset, mAsset) + sizeof(Ref<Object>) <= LineBlocks::kLineBytes,
                  "a request and its release touch the record's first line");
    static_assert(offsetof(UEAsset, AssetStayType) < LineBlocks::kLineBytes);
    return Memory().Take(PieceBytes(size));
}

void UEAsset::operator delete(void* address, size_t size) {
    Memory().Give(address, PieceBytes(size));
}

UEAsset::UEAsset(const std::string& name, const Ref<HostObject>& asset) : AssetName(name) {
    SetAsset(asset);
}

bool UEAsset::SetAsset(const Ref<HostObject>& asset) {
    mAsset = asset;
    if (!asset)
        return true;
    if (AssetName.ends_with(RUDavadoFileUtil::ModExt)) {
        mAsset = UEModelData::LoadData(AssetName, asset, nullptr);
        if (mAsset)
            AssetStayType = RUDavadoRoot::IsLowMemoryIphone() ? ASSET_STAY_TYPE::USE_LIFE : ASSET_STAY_TYPE::GAME_LIFE;
        return static_cast<bool>(mAsset);
    }

    if (AssetName.ends_with(RUDavadoFileUtil::AttExt)) {
        const Ref<UEAttackActionData> attack = UEMonoHelperUtil::GetAttackDataClass();
        if (!attack->LoadDataFromBytes(AssetName, asset)) {
            UEMonoHelperUtil::AddAttackDataClass(attack);
            mAsset.Reset();
            return false;
        }
        mAsset = attack;
        AssetStayType =
            RUDavadoRoot::IsLowMemoryIphone() ? ASSET_STAY_TYPE::USE_LIFE : ASSET_STAY_TYPE::SCENE_LIFE_AND_TIME;
    }
    return true;
}

bool UEAsset::SetAssetUnparsed(const Ref<Object>& asset) {
    mAsset = asset;
    return static_cast<bool>(asset);
}

Ref<Object> UEAsset::GetAsset(bool addref) {
    // Who is answered null holds nothing, and gives nothing back; counting it would keep the record for ever.
    if (addref && mAsset)
        ++mReference;
    return mAsset;
}

void UEAsset::ReleaseAssetReference() {
    if (mReference > 0)
        --mReference;
    SetTime();
}

void UEAsset::SetTime() {
    mFreeTime = mReference < 1 ? RealTimeNow() : kNotFree;
}

void UEAsset::SetStayType(ASSET_STAY_TYPE type) {
    AssetStayType = std::max(AssetStayType, type);
}

std::string UEAsset::GetBundleName() const {
    return mBundle ? mBundle->BundleName : std::string();
}

bool UEAsset::CanRelease(bool force) const {
    if (AssetStayType == ASSET_STAY_TYPE::GAME_LIFE)
        return false;
    if (force && AssetStayType == ASSET_STAY_TYPE::SCENE_LIEF)
        return true;
    if (mReference > 0)
        return false;
    return force || RUDavadoRoot::IsLowMemoryIphone() ||
           RealTimeNow() - mFreeTime >= static_cast<float>(MAX_RELEASE_DELAY_TIME);
}

void UEAsset::ReleaseAsset() {
    UEMonoHelperUtil::AddAttackDataClass(As<UEAttackActionData>(mAsset));
    mAsset.Reset();
    mReference = 0;
}

void UEAsset::Release() {
    ReleaseAsset();
    AssetName.clear();
    AssetStayType = ASSET_STAY_TYPE::USE_LIFE;
    mBundle.Reset();
    mLstCallback->Clear();
    mFreeTime = kNotFree;
}

void UEAsset::ReleaseInGame() {
    if (const Ref<Asset> asset = As<Asset>(mAsset); asset && !As<Template>(asset))
        Assets::Unload(asset);
    Release();
}

void UEAsset::AddCallBack(const AssetCallback& callback) {
    mLstCallback->AddOnce(callback);
}

void UEAsset::DelCallBack(const AssetCallback& callback) {
    mLstCallback->Remove(callback);
}

void UEAsset::CallBack() {
    const Ref<UEAsset> keep = this;
    const std::string name = AssetName;
    mLstCallback->Answer({}, [&](const AssetCallback& callback) { callback(name, GetAsset(true)); });
}

void UEAsset::SaveLoadedAssets(const Ref<UETextFile>& file) const {
    if (file && mAsset) {
        file->WriteLine(fmt::format("{} ref: {} type: {} bunle: {}", AssetName, mReference, EnumName(AssetStayType),
                                    GetBundleName()));
    }
}

void UEAsset::UnLoadUnUsedAssets() {
    Assets::UnloadUnused();
}

} // namespace RUDavado
