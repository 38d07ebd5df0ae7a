/*
 * Runs each web request on a worker thread of its own and lets the owner poll for the outcome. The
 * factory methods fill in a `Transfer`, `Send` starts its worker, and the worker fetches through
 * libcurl or reads a local file. It writes the result without a lock and then sets `done`; until
 * then the getters answer an empty result. Aborting or destroying a request waits for its worker
 * to end. A request runs at most once.
 */
#include "host/system/WebRequest.h"

#include "host/system/FileIo.h"

#include <atomic>
#include <chrono>
#include <curl/curl.h>
#include <thread>

namespace Host {

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr const char* kWebProtocols = "http,https";
constexpr long kMostRedirects = 16;
constexpr int kFirstHttpError = 400;
constexpr int kPollMilliseconds = 1000;
constexpr auto kHeldReadPause = std::chrono::milliseconds(1);
// One switch for the local reads of all requests.
std::atomic<bool> gLocalReadsHeld = false;
// 512 * 2^20 = 536,870,912 bytes.
constexpr int64_t kDefaultBodyBytesLimit = int64_t{512} << 20;

} // namespace

/// The settings are fixed before the worker starts, and the result is the worker's until `done` is set.
class WebRequest::Transfer {
public:
    struct Result {
        int responseCode = 0;
        std::string networkError;
        Bytes body;
    };

    std::string url;
    // A present form makes the request a POST, even when it is empty.
    std::optional<std::string> form;
    // When empty, the body is collected in memory.
    std::string targetPath;
    bool allowLocal = false;
    int timeoutSeconds = 0;
    int64_t bodyBytesLimit = kDefaultBodyBytesLimit;

    // Set after the last write to `mResult`, and read before any access from outside: this order
    // is what makes the result visible to the owner's thread without a lock.
    std::atomic<bool> done = false;
    std::atomic<float> progress = 0;

    // The worker uses this object, and destroying a thread that is still joinable would terminate
    // the process, so it is joined first.
    ~Transfer() { Abort(); }

    bool IsStarted() const { return mMulti != nullptr; }

    void Start() {
        // A static local is initialised once even when several threads arrive together, so
        // libcurl's global set-up runs a single time.
        static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        std::ignore = initialised;
        // Made before the thread starts, so that `Abort` has a handle to wake from then on.
        mMulti.reset(curl_multi_init());
        mWorker = std::thread([this] { Run(); });
    }

    void Abort() {
        // Set before the wake-up, so that the worker finds it when its poll returns.
        mAborted = true;
        if (mWorker.joinable()) {
            curl_multi_wakeup(mMulti.get());
            // Blocks until the worker has finished. A transfer that completed just before keeps
            // its result.
            mWorker.join();
        } else if (!done) {
            // Never started: the request is closed with an error here, and a later `Send` does
            // nothing. After a first abort `done` is already set, so a repeated one changes
            // nothing.
            mResult.networkError = "Request aborted";
            done = true;
        }
    }

    const Result& Outcome() const {
        // Gives the getters something to refer to while the worker may still be writing `mResult`.
        static const Result nothingYet;
        return done ? mResult : nothingYet;
    }

private:
    void Run() {
        try {
            // Without `allowLocal` a file address goes to `Fetch`, where the permitted protocols
            // rule it out.
            if (allowLocal && url.starts_with(kFileScheme))
                ReadLocal(url.substr(kFileScheme.size()));
            else
                Fetch();
        } catch (const std::exception& error) {
            // An exception that left the thread's function would terminate the process, so it
            // becomes the error text.
            mResult.networkError = error.what();
        }
        // Set before `done`, so whoever sees the request done also sees full progress, after a
        // failure too.
        progress = 1;
        done = true;
    }

    void ReadLocal(const std::string& path) {
        // The hold is polled, and an abort ends it within about one pause.
        while (gLocalReadsHeld && !mAborted)
            std::this_thread::sleep_for(kHeldReadPause);
        if (mAborted)
            throw Error("Request aborted");
        std::optional<Bytes> contents = ReadWholeFile(path);
        if (!contents)
            throw Error("Cannot read " + path);
        mResult.body = std::move(*contents);
        // Stands in for a server's success, so callers can check local and remote requests alike.
        mResult.responseCode = 200;
    }

    void Fetch() {
        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
        Configure(easy.get());
        curl_multi_add_handle(mMulti.get(), easy.get());
        const CURLcode outcome = Pump();
        long responseCode = 0;
        // Read while the handle still exists. A status such as 404 is no failure here: its code
        // and body are kept, and `IsHttpError` reports it.
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &responseCode);
        curl_multi_remove_handle(mMulti.get(), easy.get());

        // A body that was cut short must not pass for a success, so the code stays 0.
        if (mIsTooLong || outcome == CURLE_FILESIZE_EXCEEDED)
            throw Error(fmt::format("The body is longer than the request takes ({} bytes)", bodyBytesLimit));
        if (outcome == CURLE_ABORTED_BY_CALLBACK)
            throw Error("Request aborted");
        if (outcome != CURLE_OK)
            throw Error(curl_easy_strerror(outcome));
        if (!targetPath.empty()) {
            // Opens the file if no data ever arrived, so that an empty body still leaves an empty
            // file. Closing flushes, and a failure of that shows in the stream's state below.
            OpenTarget().close();
            if (!mTarget)
                throw Error("Cannot write " + targetPath);
        }
        mResult.responseCode = static_cast<int>(responseCode);
    }

    void Configure(CURL* easy) {
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kWebProtocols);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        // 0 means no time limit to libcurl, and negative settings are treated the same.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(std::max(timeoutSeconds, 0)));
        // Refuses an announced length past the limit (the library refuses one equal to its setting, too); what
        // arrives is counted as it is written.
        const int64_t announcedLimit = std::clamp<int64_t>(bodyBytesLimit, 0, INT64_MAX - 1) + 1;
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(announcedLimit));
        // Keeps libcurl from using signals for its timeouts, which does not go with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Without it, an abort waits for the name look-up.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        if (form) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form->size()));
            // libcurl does not copy this data, so `form` has to stay unchanged until the transfer
            // ends.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, form->data());
        }
    }

    CURLcode Pump() {
        while (!mAborted) {
            int count = 0;
            if (curl_multi_perform(mMulti.get(), &count) != CURLM_OK)
                return CURLE_FAILED_INIT;
            // The multi handle carries a single transfer, so the first message is its outcome.
            if (const CURLMsg* message = curl_multi_info_read(mMulti.get(), &count))
                return message->data.result;
            // Returns early on network activity or on the wake-up from `Abort`. A wake-up sent
            // just before the call counts as well, so none is lost.
            curl_multi_poll(mMulti.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        return CURLE_ABORTED_BY_CALLBACK;
    }

    std::ofstream& OpenTarget() {
        // Opening empties an existing file, so it is put off until data arrives or the transfer
        // has succeeded; a failed connection leaves the old file alone.
        if (!mTarget.is_open()) {
            std::error_code ignored;
            // The error is ignored because opening the file fails too when the folder is missing.
            std::filesystem::create_directories(std::filesystem::path(targetPath).parent_path(), ignored);
            mTarget.open(targetPath, std::ios::binary);
        }
        return mTarget;
    }

    // libcurl passes 1 as the second argument and the byte count as the third. An answer that
    // differs from the count ends the transfer.
    static size_t OnData(char* data, size_t, size_t size, Transfer* self) {
        self->mReceived += static_cast<int64_t>(size);
        // Counts bytes after decompression. With a limit of 10 and pieces of 6 and 5 bytes, the
        // second makes 11 and is not stored.
        if (self->mReceived > self->bodyBytesLimit) {
            self->mIsTooLong = true;
            return 0;
        }
        if (!self->targetPath.empty())
            return self->OpenTarget().write(data, static_cast<std::streamsize>(size)) ? size : 0;
        Bytes& body = self->mResult.body;
        body.insert(body.end(), data, data + size);
        return size;
    }

    static int OnProgress(Transfer* self, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
        // The total is 0 while the length is unknown, and the progress then stays as it was.
        if (total > 0)
            self->progress = std::min(static_cast<float>(received) / static_cast<float>(total), 1.0f);
        // Anything but 0 would end the transfer.
        return 0;
    }

    // Stays set after the transfer ends, which is how `IsStarted` keeps a request from running
    // twice.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> mMulti{nullptr, curl_multi_cleanup};
    std::thread mWorker;
    std::atomic<bool> mAborted = false;
    int64_t mReceived = 0;
    bool mIsTooLong = false;
    std::ofstream mTarget;
    Result mResult;
};

WebRequest::WebRequest() : mTransfer(std::make_unique<Transfer>()) {}

// Defined here because `Transfer` has to be complete where the pointer to it is destroyed.
WebRequest::~WebRequest() = default;

Ref<WebRequest> WebRequest::Get(const std::string& url) {
    Ref<WebRequest> request = New<WebRequest>();
    request->mTransfer->url = url;
    return request;
}

Ref<WebRequest> WebRequest::GetToFile(const std::string& url, const std::string& path) {
    Ref<WebRequest> request = Get(url);
    request->mTransfer->targetPath = path;
    return request;
}

Ref<WebRequest> WebRequest::PostForm(const std::string& url, const std::string& form) {
    Ref<WebRequest> request = Get(url);
    request->mTransfer->form = form;
    return request;
}

void WebRequest::HoldLocalReads(bool held) {
    gLocalReadsHeld = held;
}

Ref<WebRequest> WebRequest::GetLocalOrRemote(const std::string& url) {
    Ref<WebRequest> request = Get(url);
    request->mTransfer->allowLocal = true;
    return request;
}

std::string WebRequest::FormField(const std::string& name, const std::string& value) {
    const auto escape = [](const std::string& text) {
        // With no length given, that is 0, libcurl measures the text itself. The result belongs to
        // libcurl, hence `curl_free`.
        const std::unique_ptr<char, decltype(&curl_free)> escaped(
            curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), curl_free);
        if (!escaped)
            throw Error("The form field is too long");
        return std::string(escaped.get());
    };
    // The name "a b" with the value "c&d" gives "a%20b=c%26d", so separators inside a field cannot
    // be mistaken for those between fields.
    return escape(name) + "=" + escape(value);
}

int WebRequest::TimeoutSeconds() const {
    return mTransfer->timeoutSeconds;
}

void WebRequest::TimeoutSeconds(int seconds) {
    // The worker reads the settings without a lock, so a change after the start is ignored.
    if (!mTransfer->IsStarted())
        mTransfer->timeoutSeconds = seconds;
}

int64_t WebRequest::BodyBytesLimit() const {
    return mTransfer->bodyBytesLimit;
}

void WebRequest::BodyBytesLimit(int64_t bytes) {
    if (!mTransfer->IsStarted())
        mTransfer->bodyBytesLimit = bytes;
}

std::string WebRequest::Url() const {
    return mTransfer->url;
}

void WebRequest::Send() {
    // The second test covers a request that was aborted before it was ever sent.
    if (!mTransfer->IsStarted() && !IsDone())
        mTransfer->Start();
}

void WebRequest::Abort() {
    mTransfer->Abort();
}

bool WebRequest::IsDone() const {
    return mTransfer->done;
}

float WebRequest::Progress() const {
    return mTransfer->progress;
}

int WebRequest::ResponseCode() const {
    // 0 until the request is done, and also after a network error.
    return mTransfer->Outcome().responseCode;
}

bool WebRequest::IsNetworkError() const {
    return !mTransfer->Outcome().networkError.empty();
}

bool WebRequest::IsHttpError() const {
    return ResponseCode() >= kFirstHttpError;
}

std::string WebRequest::ErrorText() const {
    // The two kinds exclude each other, since a code is stored only when nothing was thrown. A
    // finished 404 gives "HTTP 404", and success gives an empty text.
    return IsHttpError() ? fmt::format("HTTP {}", ResponseCode()) : mTransfer->Outcome().networkError;
}

const Bytes& WebRequest::Body() const {
    // Before the end this refers to a shared empty body, so a reference taken early never shows
    // the real one; ask again once `IsDone` is true.
    return mTransfer->Outcome().body;
}

std::string WebRequest::Text() const {
    return {Body().begin(), Body().end()};
}

} // namespace Host
