#pragma once

#include "update/UEUpdateRegionBase.h"

namespace UE::Update {

/// The overseas channel takes turns among the CDNs that the SDK reports. A bundle stays in the folder of the version
/// that last changed it.
class UEUpdateRegionAmerica : public UEUpdateRegionBase {
public:
    void PrepareStartUpdate() override;
    std::string GetDefaultVersionFileAddress() const override;
    List<std::string> GetVersionFileAddress() const override;
    std::string GetBundleFileName(const Ref<UEVersionManBase>& checkVersionMan) const override;
    std::string GetCDNAddress() const override;
    std::string GetBundleDownloadAddress(const Ref<UEVersionManBase>& checkVersionMan,
                                         const std::string& itemver) const override;
    bool SetDownLoadUrl(UEUpdateParam& updateParam, const std::string& bundleServerPath) const override;
    void SetCDNURL() override;
};

} // namespace UE::Update
