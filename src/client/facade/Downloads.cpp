/*
 * Controls and reports in-game downloads, checks versions and signatures, and drives bundle
 * recording. UseCustomDownloadInGame picks between the updater in UEUpdateInGame and the
 * platform's own downloader, and the methods that have both paths ask it on every call, so that
 * start, progress and stop go to the same side. It returns true, which keeps the platform branches
 * idle.
 */
#include "client/RUDavadoUtil.h"

#include "client/RUDavadoRoot.h"
#include "files/UESignature.h"
#include "platform/UEPlatformUtil.h"
#include "platform/sdk/SDKMan.h"
#include "update/UECheckVersion.h"
#include "update/UELuaDownLoad.h"
#include "update/UEUpdateInGame.h"
#include "update/manifest/UEUpdateVersionMan.h"
#include "update/tools/UERecordeBundle.h"

namespace RUDavado {

using namespace UE::Update;

bool RUDavadoUtil::UseCustomDownloadInGame() {
    return true;
}

bool RUDavadoUtil::IsLBDownloadFinished() {
    if (UseCustomDownloadInGame())
        return UEUpdateInGame::Get()->IsDownloadFinished();
    return UEPlatformUtil::Get()->IsLBDownloadFinished();
}

// A float holds whole numbers exactly up to 16777216; a larger size may come back rounded.
float RUDavadoUtil::GetLBCurrentDLSize() {
    if (UseCustomDownloadInGame())
        return static_cast<float>(UEUpdateInGame::Get()->GetUpdateCurrentSize());
    return UEPlatformUtil::Get()->GetLBCurrentDLSize();
}

float RUDavadoUtil::GetTotalDLSize() {
    if (UseCustomDownloadInGame())
        return static_cast<float>(UEUpdateInGame::Get()->GetToUpdateSize());
    return UEPlatformUtil::Get()->GetTotalDLSize();
}

bool RUDavadoUtil::IsLBSmallPackage() {
    return UseCustomDownloadInGame() ? RUDavadoRoot::IsSmallPackage() : UEPlatformUtil::Get()->IsLBSmallPackage();
}

void RUDavadoUtil::OpenLBDownload() {
    if (!UseCustomDownloadInGame()) {
        UEPlatformUtil::Get()->OpenLBDownload();
        return;
    }
    UEUpdateInGame::Get()->StartUpdate();
    UEUpdateInGame::Get()->SetAutoUpdateOnSetNoWifiAskState(true);
}

void RUDavadoUtil::CloseLBDownload() {
    if (!UseCustomDownloadInGame()) {
        UEPlatformUtil::Get()->CloseLBDownload();
        return;
    }
    UEUpdateInGame::Get()->EndUpdate();
}

// Does nothing while the custom updater is in use; progress is then read through
// DownloadProportionCallBack.
void RUDavadoUtil::GetLBCurrentDLProporty() {
    if (!UseCustomDownloadInGame())
        UEPlatformUtil::Get()->GetLBCurrentDLProporty();
}

int RUDavadoUtil::DownloadProportionCallBack() {
    if (UseCustomDownloadInGame())
        return UEUpdateInGame::Get()->GetDownloadProgress();
    // This fallback figure comes from the SDK manager, whereas the other fallbacks ask
    // UEPlatformUtil.
    return SDKMan::GetInstance()->GetLBDownloadProporty();
}

bool RUDavadoUtil::SignatureVerifyFile(const std::string& path) {
    return UESignature::VerifyFile(path);
}

// Joins the three parts with dots, so SepVersion 1, BranchVersion 2 and Version 30 give "1.2.30".
// An empty string means that no local manifest was obtained.
std::string RUDavadoUtil::GetVersionFromLocal() {
    const Ref<UEUpdateVersion> manifest = UEUpdateVersionMan::GetVersionFromLocal();
    return manifest ? fmt::format("{}.{}.{}", manifest->SepVersion, manifest->BranchVersion, manifest->Version) : "";
}

std::string RUDavadoUtil::LoadFileFromStreamingAssets(const std::string& filename) {
    return UELuaDownLoad::LoadFromStreamingAssets(filename);
}

// The outcome arrives through the callback and its two flags; nothing is returned here.
void RUDavadoUtil::CheckUpdate(const Delegate<void(bool, bool)>& callback) {
    RUDavadoRoot::CheckVersion()->Start(callback);
}

bool RUDavadoUtil::DownloadBundleInRunningSynchronous(const std::string& bundlePath) {
    return UEUpdateInGame::Get()->DownloadBundleInRunningSynchronous(bundlePath);
}

void RUDavadoUtil::StartRecordBundle() {
    UERecordeBundle::Get()->StartRecorde();
}

void RUDavadoUtil::StopRecordBundle() {
    UERecordeBundle::Get()->StopRecorde();
}

std::string RUDavadoUtil::GetRecordBundleStr() {
    return UERecordeBundle::Get()->GetSizeStr();
}

} // namespace RUDavado
