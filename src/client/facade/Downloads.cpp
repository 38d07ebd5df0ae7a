#include "client/RUDavadoUtil.h"

#include "client/RUDavadoRoot.h"
#include "files/UESignature.h"
#include "platform/UEPlatformUtil.h"
#include "platform/sdk/SDKMan.h"

namespace RUDavado {

bool RUDavadoUtil::UseCustomDownloadInGame() {
    return true;
}

bool RUDavadoUtil::IsLBDownloadFinished() {
    // TODO(update): if UseCustomDownloadInGame(), answer UEUpdateInGame's IsDownloadFinished
    return UEPlatformUtil::Get()->IsLBDownloadFinished();
}

float RUDavadoUtil::GetLBCurrentDLSize() {
    // TODO(update): if UseCustomDownloadInGame(), answer UEUpdateInGame's GetUpdateCurrentSize
    return UEPlatformUtil::Get()->GetLBCurrentDLSize();
}

float RUDavadoUtil::GetTotalDLSize() {
    // TODO(update): if UseCustomDownloadInGame(), answer UEUpdateInGame's GetToUpdateSize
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
    // TODO(update): UEUpdateInGame's StartUpdate, then SetAutoUpdateOnSetNoWifiAskState(true)
}

void RUDavadoUtil::CloseLBDownload() {
    if (!UseCustomDownloadInGame()) {
        UEPlatformUtil::Get()->CloseLBDownload();
        return;
    }
    // TODO(update): UEUpdateInGame's EndUpdate
}

void RUDavadoUtil::GetLBCurrentDLProporty() {
    if (!UseCustomDownloadInGame())
        UEPlatformUtil::Get()->GetLBCurrentDLProporty();
}

int RUDavadoUtil::DownloadProportionCallBack() {
    // TODO(update): if UseCustomDownloadInGame(), answer UEUpdateInGame's GetDownloadProgress
    return SDKMan::GetInstance()->GetLBDownloadProporty();
}

bool RUDavadoUtil::SignatureVerifyFile(const std::string& path) {
    return UESignature::VerifyFile(path);
}

} // namespace RUDavado
