/*
 * Supplies the mainland addresses and plays the opening movie into a texture. The addresses come
 * from UEUpdateUtil, and bundle folders are named after the server's version. The region owns the
 * movie texture from PrepareMovieInIphone until OnRelease.
 */
#include "update/UEUpdateRegionMainland.h"

#include "audio/video/UEMovie.h"
#include "client/RUDavadoUtil.h"
#include "host/object/Objects.h"
#include "host/render/RenderTexture.h"
#include "host/system/Screen.h"
#include "resource/web/UEWWWUtil.h"
#include "update/UEConfigCtrl.h"
#include "update/UEUpdate.h"
#include "update/UEUpdateUtil.h"
#include "update/manifest/UEVersionManBase.h"

namespace UE::Update {
namespace {

constexpr int kMovieDepthBits = 24;

} // namespace

void UEUpdateRegionMainland::PrepareStartUpdate() {
    SetCDNURL();
    UEConfigCtrl::Get()->StartLoadSkipGrabFile();
}

// The main address comes first and the alternative second, so SetCDNIndex switches the index
// between 0 and 1.
void UEUpdateRegionMainland::SetCDNURL() {
    mCDNAddressLst.Add(GetCDNAddress());
    mCDNAddressLst.Add(UEUpdateUtil::GetCDNAddress(false, true));
    mCDNIndex = 0;
}

std::string UEUpdateRegionMainland::GetCDNAddress() const {
    return UEUpdateUtil::GetCDNAddress(false, false);
}

List<std::string> UEUpdateRegionMainland::GetVersionFileAddress() const {
    return {UEUpdateUtil::GetVersionFileAddress(false)};
}

std::string UEUpdateRegionMainland::GetDefaultVersionFileAddress() const {
    return UEUpdateUtil::GetVersionFileAddress(true);
}

// Server branch 3 and version 12 give a name that ends in "_3_12". Unlike the overseas name it has
// no closing underscore.
std::string UEUpdateRegionMainland::GetBundleFileName(const Ref<UEVersionManBase>& checkVersionMan) const {
    const Ref<UEVersionBase>& server = checkVersionMan->ServerVersion();
    return fmt::format("{}_{}_{}", UEUpdateUtil::GetGameName(), server->BranchVersion, server->Version);
}

bool UEUpdateRegionMainland::SetDownLoadUrl(UEUpdateParam& updateParam, const std::string& bundleServerPath) const {
    return updateParam.SetDownLoadUrl(bundleServerPath);
}

void UEUpdateRegionMainland::PrepareResourceOnStartLogo() {
    PrepareMovieInIphone();
}

void UEUpdateRegionMainland::PrepareMovieInIphone() {
    UELogMan::LogMsg("PrepareMovieInIphone start!");
    UEUpdate::Get()->SetDataBreakPoint("START_PLAY_MOVIE_IN_BEGIN", "");

    const std::string path = UEWWWUtil::GetMovieFilePathForLoadFromFile(UPDATE_MOVIE_NAME);
    UELogMan::LogError("PrepareMovieInIphone:  path  " + path);
    // An empty path is only logged, and playback is still tried.
    if (path.empty())
        UELogMan::LogMsg("PrepareMovieInIphone movie path is not exit!");

    // A texture left from an earlier call is used again, so a second call does not leak the first
    // one.
    if (!mRenderTexture)
        mRenderTexture = New<RenderTexture>(Screen::Width(), Screen::Height(), kMovieDepthBits);
    // On success the texture has to outlive this method, since the movie draws into it. On failure
    // it is released at once.
    if (RUDavadoUtil::PlayTextureMovie(UPDATE_MOVIE_NAME, mRenderTexture))
        return;
    OnRelease();
}

void UEUpdateRegionMainland::OnRelease() {
    // Without a texture there is nothing to undo, and the shared movie player is left alone.
    if (!mRenderTexture)
        return;
    // First, because the movie loops into the texture.
    UEMovie::GetInstance()->Release();
    mRenderTexture->Release();
    // The member is cleared as the texture is handed over, so a second call returns at the test
    // above.
    Objects::Destroy(std::exchange(mRenderTexture, {}));
}

} // namespace UE::Update
