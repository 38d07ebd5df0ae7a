/*
 * Builds the overseas addresses of the manifest and the bundles from a list of CDNs.
 * PrepareStartUpdate fills the list and has to run first. After that the bundle address follows
 * the index that the base class moves on.
 */
#include "update/UEUpdateRegionAmerica.h"

#include "client/RUDavadoUtil.h"
#include "update/UEUpdateParam.h"
#include "update/UEUpdateUtil.h"
#include "update/manifest/UEVersionManBase.h"

namespace UE::Update {

void UEUpdateRegionAmerica::PrepareStartUpdate() {
    SetCDNURL();
}

// Without CDNs from the SDK the list stays empty, and GetCurCDNAddress() then gives an empty
// string. The editor address gets its slash here because GetBundleDownloadAddress adds none.
void UEUpdateRegionAmerica::SetCDNURL() {
    if (RUDavadoUtil::IsAmericaEditorOrPC())
        mCDNAddressLst.Add(UEUpdateUtil::GetCDNAddress(false, false) + "/");
    else if (const std::optional<List<std::string>> cdns = UEUpdateUtil::GetAmericaDefaultCDNPath())
        mCDNAddressLst.AddRange(*cdns);
    mCDNIndex = 0;
}

std::string UEUpdateRegionAmerica::GetCDNAddress() const {
    return GetCurCDNAddress();
}

List<std::string> UEUpdateRegionAmerica::GetVersionFileAddress() const {
    return UEUpdateUtil::GetAmericaVersionAddresses(mCDNAddressLst, "");
}

std::string UEUpdateRegionAmerica::GetDefaultVersionFileAddress() const {
    const List<std::string> addresses = GetVersionFileAddress();
    return addresses.empty() ? std::string() : addresses[0];
}

// The closing underscore is for the item's version, which the caller appends.
std::string UEUpdateRegionAmerica::GetBundleFileName(const Ref<UEVersionManBase>& checkVersionMan) const {
    const std::string game =
        UEUpdateUtil::UsesAmericaCDNLayout() ? UEUpdateUtil::GetGameIDByChannel() : UEUpdateUtil::GetGameName();
    return fmt::format("{}_{}_", game, checkVersionMan->ServerVersion()->BranchVersion);
}

// For example, "cdn/", "game_5_" and item version "7" give "cdn/game_5_7".
std::string UEUpdateRegionAmerica::GetBundleDownloadAddress(const Ref<UEVersionManBase>& checkVersionMan,
                                                            const std::string& itemver) const {
    const std::string address = GetCDNAddress() + GetBundleFileName(checkVersionMan) + itemver;
    UELogMan::LogMsg("GetBundleDownloadAddress : " + address);
    return address;
}

bool UEUpdateRegionAmerica::SetDownLoadUrl(UEUpdateParam& updateParam, const std::string& bundleServerPath) const {
    return updateParam.SetDownloadAmericaUrl(bundleServerPath);
}

} // namespace UE::Update
