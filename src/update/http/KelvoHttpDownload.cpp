/*
 * Fetches files to disk, with one routine for each record. `StartDownLoad` lists the record and
 * starts `DownLoad`, which sends the request, waits frame by frame and ends with `OnFinish`;
 * meanwhile `Update` ticks the listed records, which report changed progress through `OnProgress`.
 */
#include "update/http/KelvoHttpDownload.h"

#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/system/WebRequest.h"

namespace UE::Update {

void UEHttpDownloadParam::OnTick() {
    if (!Request || Request->Progress() == mProgress)
        return;
    mProgress = Request->Progress();
    OnProgress(this);
}

void UEHttpDownloadParam::FinishDownLoad() {
    // Set after a failure too, so `ResponseCode`, not the progress, tells how the download ended.
    mProgress = 1;
    OnFinish(this);
}

void UEHttpDownloadParam::Reset() {
    URL.clear();
    LocalPath.clear();
    ResponseCode = -1;
    Timeout = kDefaultTimeout;
}

void UEHttpDownloadParam::Release() {
    Reset();
}

Handle<KelvoHttpDownload> KelvoHttpDownload::Instance() {
    if (!sInstance) {
        // `Release` leaves the scene object behind, so a later call finds it by name and need not
        // make a second one.
        Handle<SceneObject> object = SceneObject::Find(cObjName);
        if (!object)
            object = UEGameObjectUtil::NewGameObject(cObjName);
        UEGameObjectUtil::DontDestroyOnLoad(object);
        sInstance = object->GetComponent<KelvoHttpDownload>();
        if (!sInstance)
            sInstance = object->AddComponent<KelvoHttpDownload>();
    }
    return sInstance;
}

void KelvoHttpDownload::StartDownLoad(const Ref<UEHttpDownloadParam>& param) {
    // `OnFinish` does not run for a call turned away here.
    if (!param || param->URL.empty() || param->LocalPath.empty())
        return;
    mDownloadParams.Add(param);
    StartRoutine(DownLoad(param));
}

void KelvoHttpDownload::StartDownLoad(const std::string& url, const std::string& path,
                                      const UEHttpDownloadParam::Callback& onProgress,
                                      const UEHttpDownloadParam::Callback& onFinish) {
    const auto param = New<UEHttpDownloadParam>();
    param->URL = url;
    param->LocalPath = path;
    param->OnProgress = onProgress;
    param->OnFinish = onFinish;
    StartDownLoad(param);
}

// Takes `param` by value, so that the suspended routine keeps the record alive.
Routine KelvoHttpDownload::DownLoad(Ref<UEHttpDownloadParam> param) {
    const Ref<WebRequest> request = WebRequest::GetToFile(param->URL, param->LocalPath);
    request->TimeoutSeconds(param->Timeout);
    request->BodyBytesLimit(param->MostBytes);
    param->Request = request;
    request->Send();
    do {
        co_await Wait::NextFrame();
    } while (!request->IsDone());

    // Callers judge by the code alone, so a body that broke off must not read as 200.
    param->ResponseCode = request->IsNetworkError() ? 0 : request->ResponseCode();
    // Unlisted before the callback, so that `OnFinish` may start the same record again without its
    // new entry being removed.
    mDownloadParams.Remove(param);
    param->Request.Reset();
    param->FinishDownLoad();
}

void KelvoHttpDownload::Update() {
    // Goes over a copy, because a callback may start a download and so change the list.
    for (const Ref<UEHttpDownloadParam>& param : List(mDownloadParams))
        param->OnTick();
}

void KelvoHttpDownload::Release() {
    UEGameObjectUtil::Destroy(std::exchange(sInstance, {}), false);
}

} // namespace UE::Update
