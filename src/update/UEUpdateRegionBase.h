#pragma once

#include "core/Prelude.h"

namespace UE::Update {

class UEUpdateParam;
class UEVersionManBase;

/// Where one publishing region keeps the manifest and the bundles, and what it does around an update.
/// One region serves one run of the updater that owns it. Main thread only.
class UEUpdateRegionBase : public Object {
public:
    virtual Ref<UEVersionManBase> CreateCheckVersionMan(bool isInGame) const;
    virtual void PrepareStartUpdate() = 0;
    virtual void PrepareResourceOnStartLogo();
    virtual void OnRelease();

    // Folders of the manifest, ending in "/".
    virtual std::string GetDefaultVersionFileAddress() const = 0;
    virtual List<std::string> GetVersionFileAddress() const = 0;

    /// The bundles' folder on a CDN, less the item's own version.
    virtual std::string GetBundleFileName(const Ref<UEVersionManBase>& checkVersionMan) const = 0;
    virtual std::string GetCDNAddress() const = 0;
    virtual std::string GetBundleDownloadAddress(const Ref<UEVersionManBase>& checkVersionMan,
                                                 const std::string& itemver) const;
    virtual bool SetDownLoadUrl(UEUpdateParam& updateParam, const std::string& bundleServerPath) const = 0;

    /// Adds this run's CDNs to the list, and chooses the first.
    virtual void SetCDNURL() = 0;
    /// Moves on to the next CDN, and from the last to the first.
    void SetCDNIndex();
    std::string GetCurCDNAddress() const;

protected:
    List<std::string> mCDNAddressLst;
    int mCDNIndex = 0;
};

} // namespace UE::Update
