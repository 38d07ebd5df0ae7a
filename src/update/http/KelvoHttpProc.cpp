/*
 * Sends web requests and leaves each result in its caller's record. Both `OpenRead` methods start
 * `Run`, which looks once a frame whether the request is done and then fills the record.
 */
#include "update/http/KelvoHttpProc.h"

#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/system/WebRequest.h"
#include "update/http/UEHttpParam.h"

namespace UE::Update {
namespace {

constexpr int kTimeoutSeconds = 30000;

} // namespace

Handle<KelvoHttpProc> KelvoHttpProc::GetInstance() {
    if (!mInstance) {
        const Handle<SceneObject> object = UEGameObjectUtil::NewGameObject("KelvoHttpProc");
        UEGameObjectUtil::DontDestroyOnLoad(object);
        mInstance = object->AddComponent<KelvoHttpProc>();
    }
    return mInstance;
}

void KelvoHttpProc::DestoryInstance() {
    if (mInstance)
        UEGameObjectUtil::Destroy(mInstance->GetSceneObject(), true);
}

void KelvoHttpProc::OpenReadWithKelvoHttpGet(const Ref<UEHttpParam>& param) {
    StartRoutine(Run(WebRequest::Get(param->URL), param));
}

void KelvoHttpProc::OpenReadWithKelvoHttpPost(const Ref<UEHttpParam>& param) {
    StartRoutine(Run(WebRequest::PostForm(param->URL, param->URLParam), param));
}

Routine KelvoHttpProc::Run(Ref<WebRequest> request, Ref<UEHttpParam> param) {
    request->TimeoutSeconds(kTimeoutSeconds);
    request->Send();
    while (!request->IsDone())
        co_await Wait::NextFrame();

    param->ResultCode = request->ResponseCode();
    // A failed request or an HTTP error leaves the text empty, while the code is stored either
    // way.
    param->ResultStr = request->IsNetworkError() || request->IsHttpError() ? std::string() : request->Text();
    // Set last, and after a failure too, so that whoever sees the flag finds the code and the text
    // filled in.
    param->IsNeedCallBack = true;
}

} // namespace UE::Update
