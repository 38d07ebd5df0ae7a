#pragma once

#include "host/text/Encoding.h"
#include "update/http/HttpHeaders.h"
#include "update/http/TransferProgress.h"

#include <atomic>
#include <chrono>
#include <memory>

namespace Host {
class ByteStream;
class TcpConnection;
} // namespace Host

namespace HttpProc {

struct HttpResponseHeader;

/// The blocking transport of the downloads. It speaks plain HTTP/1.1 itself, and leaves HTTPS and single requests to
/// the host. One transfer at a time, on its caller's thread; other threads may only cancel, pause and set the limits.
class UE_NO_HOOK WebClient : public Object {
public:
    static constexpr char BOUNDARY[] = "--TOLVRAN--";
    static constexpr int SEND_BUFFER_SIZE = 10245;
    static constexpr int RECEIVE_BUFFER_SIZE = 10245;
    /// How long a transfer may bring nothing before it fails, once it has begun. Tests shorten it.
    static inline std::atomic<std::chrono::milliseconds> readTimeout{std::chrono::seconds(100)};

    WebClient();
    ~WebClient() override;

    /// True when the whole body was stored. A failure may leave the file empty or partly written, and `LastFault` says
    /// what went wrong.
    bool DownloadFile(const std::string& URL, const std::string& fileName, const DownloadCallBack& callback = {});
    TRANSFER_FAULT LastFault() const { return lastFault; }
    /// Plain HTTP only. Null on failure.
    Ref<ByteStream> DownloadData(const std::string& URL, const DownloadCallBack& callback = {});

    // Single requests. Both answer the status code, or 0 without a response, which leaves `resultStr` alone.
    // `callback` sees the answer's progress; what it throws other than `TransferTooLong` counts as a failed request,
    // and `TransferTooLong` reaches the caller, since an answer cut short is no answer.
    int OpenReadWithHttpGet(const std::string& URL, InOut<std::string> resultStr,
                            const DownloadCallBack& callback = {});
    int OpenReadWithHttpPost(const std::string& URL, InOut<std::string> resultStr, const std::string& postData = {},
                             const DownloadCallBack& callback = {});
    /// A form POST whose cookies are kept. Failures throw.
    std::string OpenReadWithHttps(const std::string& URL, const std::string& strPostdata);

    // Plain HTTP. These answer an empty text, or null, on failure.
    std::string OpenRead(const std::string& URL);
    std::string OpenRead(const std::string& URL, const std::string& postData);
    Ref<ByteStream> GetStream(const std::string& URL, const std::string& postData);
    /// The fields are "name=value&name=value" and "name=path&name=path". Throws when both are empty.
    std::string UploadFile(const std::string& URL, const std::string& textField, const std::string& fileField,
                           const UploadCallback& callback);
    std::string UploadFile(const std::string& URL, const std::string& fileField);
    /// The response to the request just sent.
    std::string GetHtml();

    /// A cancelled client stays so until `Start`.
    void Cancel() { isCanceled = true; }
    void Start() { isCanceled = false; }
    /// Holds back uploads only.
    void Pause(bool pause) { mPause = pause; }
    void Release();

    // In bytes per second; below 1 means no limit.
    int MaxDownloadSpeed() const { return downloadMaxSpeed; }
    void MaxDownloadSpeed(int speed) { downloadMaxSpeed = speed; }
    int MaxUploadSpeed() const { return uploadMaxSpeed; }
    void MaxUploadSpeed(int speed) { uploadMaxSpeed = speed; }
    /// Sets both limits, in KiB per second.
    void SetSpeedLimit(int uploadmax, int downloadmax);
    /// The milliseconds to wait after a chunk of `oncebytes`.
    static int CalcSleepTime(int maxspeed, int oncebytes);

    /// For the next plain request only.
    HttpHeaders& RequestHeaders() { return requestHeaders; }
    const HttpHeaders& ResponseHeaders() const { return responseHeaders; }
    const std::string& StrRequestHeaders() const { return strRequestHeaders; }
    const std::string& StrResponseHeaders() const { return strResponseHeaders; }
    const std::string& RespHtml() const { return respHtml; }
    int StatusCode() const { return statusCode; }
    const std::string& Cookie() const { return cookie; }
    void Cookie(const std::string& text) { cookie = text; }
    const Host::Encoding& Encoding() const { return encoding; }
    void Encoding(const Host::Encoding& textEncoding) { encoding = textEncoding; }

private:
    using BodySink = std::function<void(std::span<const uint8_t>)>;
    using Clock = std::chrono::steady_clock;

    /// How much of a body has arrived, and since when.
    struct Arrival {
        int64_t declaredLength = -1;
        int64_t received = 0;
        Clock::time_point start = Clock::now();
    };

    bool SendRequestData(const std::string& URL, const std::string& method, const UploadCallback& callback);
    bool SendForm(const std::string& URL, const std::string& postData);
    Bytes GetRequestHeaders(const std::string& request);
    void SendBody(const Bytes& body, const UploadCallback& callback);
    void WriteTextField(const std::string& textField);
    void WriteFileField(const std::string& fileField);
    void WritePost(const std::string& text);

    bool SaveNetworkStream(const BodySink& toStream, const DownloadCallBack& callback);
    bool SaveNetworkStreamHttps(const BodySink& toStream, const DownloadCallBack& callback, const std::string& url);
    void GetResponseHeader(const HttpResponseHeader& header);
    std::optional<Bytes> ReceiveIntoMemory(const DownloadCallBack& callback);
    /// Reports a chunk and then waits as the speed limit asks.
    void CountChunk(Arrival& arrival, size_t chunk, const DownloadCallBack& callback) const;
    /// Runs a transfer, turning what it throws into a progress record, a log line and false.
    static bool GuardTransfer(const DownloadCallBack& callback, const std::function<bool()>& transfer);
    int RequestText(const std::string& URL, const std::optional<std::string>& form, std::string& resultStr,
                    const DownloadCallBack& callback);
    /// Throws once the client is cancelled, also when there is nothing to wait for.
    void WaitUnlessCancelled(int milliseconds) const;

    HttpHeaders requestHeaders;
    HttpHeaders responseHeaders;
    std::unique_ptr<TcpConnection> clientSocket;
    Bytes postStream;
    Host::Encoding encoding;
    std::string cookie;
    std::string respHtml;
    std::string strRequestHeaders;
    std::string strResponseHeaders;
    int statusCode = 0;
    TRANSFER_FAULT lastFault = TRANSFER_FAULT::NONE;
    std::atomic<bool> isCanceled = false;
    std::atomic<bool> mPause = false;
    std::atomic<int> downloadMaxSpeed = 0;
    std::atomic<int> uploadMaxSpeed = 0;
};

} // namespace HttpProc
