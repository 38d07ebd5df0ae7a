#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"
#include "platform/Platform.h"

namespace Host {
class WebRequest;
}

namespace UE::Update {

/// One download of `KelvoHttpDownload`.
class UEHttpDownloadParam : public Object {
public:
    using Callback = Delegate<void(const Ref<UEHttpDownloadParam>&)>;

    static constexpr int kDefaultTimeout = 30000;

    std::string URL;
    /// The body goes straight here, whatever the response code.
    std::string LocalPath;
    /// -1 until the request has ended, and 0 when no whole response arrived.
    int ResponseCode = -1;
    Callback OnProgress;
    /// Runs once, also after a failure.
    Callback OnFinish;
    /// In seconds.
    int Timeout = kDefaultTimeout;
    /// The most bytes of the body that it takes: no manifest gives its size. Past them it ends as a failed request.
    int64_t MostBytes = UEPlatform::Platform::DownloadBytesLimit;
    /// Set while the download runs.
    Ref<WebRequest> Request;

    /// 0 to 1.
    float Progress() const { return mProgress; }
    void OnTick();
    void FinishDownLoad();
    void Reset();
    void Release();

private:
    float mProgress = 0;
};

/// Downloads files through the host's web requests, with callbacks on the main thread. Its one instance lives on a
/// scene object that survives level loads.
class KelvoHttpDownload : public Behaviour {
public:
    static constexpr char cObjName[] = "KelvoHttpDownload";

    static Handle<KelvoHttpDownload> Instance();

    /// Does nothing without an address or a path.
    void StartDownLoad(const Ref<UEHttpDownloadParam>& param);
    void StartDownLoad(const std::string& url, const std::string& path, const UEHttpDownloadParam::Callback& onProgress,
                       const UEHttpDownloadParam::Callback& onFinish);
    /// Destroys the behaviour, but not its scene object.
    void Release();

protected:
    void Update() override;

private:
    Routine DownLoad(Ref<UEHttpDownloadParam> param);

    static inline Handle<KelvoHttpDownload> sInstance;
    List<Ref<UEHttpDownloadParam>> mDownloadParams;
};

} // namespace UE::Update
