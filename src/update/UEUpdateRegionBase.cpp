/*
 * Supplies what the regions share: the choice of version manager, the default bundle address and
 * the rotation through the CDN list.
 */
#include "update/UEUpdateRegionBase.h"

#include "update/manifest/UEInGameVersionMan.h"
#include "update/manifest/UEUpdateVersionMan.h"

namespace UE::Update {

Ref<UEVersionManBase> UEUpdateRegionBase::CreateCheckVersionMan(bool isInGame) const {
    if (isInGame)
        return New<UEInGameVersionMan>();
    return New<UEUpdateVersionMan>();
}

void UEUpdateRegionBase::PrepareResourceOnStartLogo() {}

void UEUpdateRegionBase::OnRelease() {}

std::string UEUpdateRegionBase::GetBundleDownloadAddress(const Ref<UEVersionManBase>& checkVersionMan,
                                                         const std::string& itemver) const {
    return GetCDNAddress() + "/" + GetBundleFileName(checkVersionMan) + itemver;
}

// With three CDNs the index runs 0, 1, 2, 0. The test keeps an empty list from causing a division
// by zero.
void UEUpdateRegionBase::SetCDNIndex() {
    if (!mCDNAddressLst.empty())
        mCDNIndex = (mCDNIndex + 1) % mCDNAddressLst.Count();
}

// An empty list gives an empty string.
std::string UEUpdateRegionBase::GetCurCDNAddress() const {
    return mCDNAddressLst.HasIndex(mCDNIndex) ? mCDNAddressLst[mCDNIndex] : std::string();
}

} // namespace UE::Update
