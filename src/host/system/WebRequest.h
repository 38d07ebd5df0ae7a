#pragma once

#include "host/object/Basics.h"

#include <memory>

namespace Host {

/// One transfer that runs in the background and is polled by its owner. Dropping it aborts it.
/// Certificates and host names are checked; redirects are followed, but only to http and https.
class UE_SCRIPT WebRequest : public Object {
public:
    /// For http and https addresses only.
    static Ref<WebRequest> Get(const std::string& url);
    /// Like `Get`, but writes the body to a file, making its folders. The file is not touched unless the server
    /// answers.
    static Ref<WebRequest> GetToFile(const std::string& url, const std::string& path);
    /// `form` is sent as it stands, as "application/x-www-form-urlencoded".
    static Ref<WebRequest> PostForm(const std::string& url, const std::string& form);
    /// Like `Get`, but also reads "file://" followed by an unescaped path. Not for addresses that come from outside.
    static Ref<WebRequest> GetLocalOrRemote(const std::string& url);

    /// "name=value" with both percent-encoded. Join several with "&".
    static std::string FormField(const std::string& name, const std::string& value);

    /// While held, reads of local files wait before they begin, so that they stay unfinished as on a very slow device.
    UE_HIDDEN static void HoldLocalReads(bool held);

    UE_HIDDEN WebRequest();
    ~WebRequest() override;

    /// For the whole transfer; 0 means none. Counts when it is set before `Send`.
    UE_PROPERTY int TimeoutSeconds() const;
    UE_PROPERTY void TimeoutSeconds(int seconds);
    /// The most bytes of the body that it takes, in memory or in a file, counted as they are unpacked; 512 MiB unless
    /// it is set before `Send`. A body that brings or announces more ends as a network error.
    UE_PROPERTY int64_t BodyBytesLimit() const;
    UE_PROPERTY void BodyBytesLimit(int64_t bytes);
    UE_PROPERTY std::string Url() const;

    /// Starts the transfer; a second call does nothing.
    void Send();
    /// Ends an unfinished transfer as a network error.
    void Abort();

    UE_PROPERTY bool IsDone() const;
    /// 0 to 1; stays 0 until the end when the size is unknown.
    UE_PROPERTY float Progress() const;

    // The rest is empty, 0 or false until the request is done.
    /// 0 without a response; 200 for a local file that was read.
    UE_PROPERTY int ResponseCode() const;
    UE_PROPERTY bool IsNetworkError() const;
    /// The server answered with 400 or above.
    UE_PROPERTY bool IsHttpError() const;
    /// Empty on success.
    UE_PROPERTY std::string ErrorText() const;
    UE_PROPERTY const Bytes& Body() const;
    UE_PROPERTY std::string Text() const;

private:
    class Transfer;
    std::unique_ptr<Transfer> mTransfer;
};

} // namespace Host
