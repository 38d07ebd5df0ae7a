#pragma once

#include "update/UEUpdateRegionBase.h"

namespace Host {
class RenderTexture;
}

namespace UE::Update {

/// Takes its servers from the platform settings and the configuration file, and plays a movie behind the update screen.
/// Each version has a folder with all its bundles, always on the first CDN.
class UEUpdateRegionMainland : public UEUpdateRegionBase {
public:
    static constexpr char UPDATE_MOVIE_NAME[] = "update.mp4";

    void PrepareStartUpdate() override;
    void PrepareResourceOnStartLogo() override;
    void OnRelease() override;
    std::string GetDefaultVersionFileAddress() const override;
    List<std::string> GetVersionFileAddress() const override;
    std::string GetBundleFileName(const Ref<UEVersionManBase>& checkVersionMan) const override;
    std::string GetCDNAddress() const override;
    bool SetDownLoadUrl(UEUpdateParam& updateParam, const std::string& bundleServerPath) const override;
    void SetCDNURL() override;

    /// What the movie plays into, or null.
    Ref<RenderTexture> GetRenderTexture() const { return mRenderTexture; }

private:
    void PrepareMovieInIphone();

    Ref<RenderTexture> mRenderTexture;
};

} // namespace UE::Update
