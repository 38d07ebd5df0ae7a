/*
 * Runs one HTTP transfer with libcurl on the calling thread. An Exchange sets up the handles, and
 * its Pump drives them in short steps, so that cancelling and deadlines are noticed between steps.
 * OnData hands the body to the caller's callbacks during those steps, after announcing the
 * response once. Failures leave Perform as exceptions; on success the cookies are read before the
 * handles go away.
 */
#include "host/system/HttpCall.h"

#include "host/text/Text.h"

#include <curl/curl.h>

namespace Host {
namespace {

using Clock = std::chrono::steady_clock;

constexpr long kMostRedirects = 10;
// The longest wait between two looks at isCancelled while the network is silent.
constexpr int kCancelCheckMilliseconds = 50;

// A space becomes "%20". The percent sign itself stays, so an address that is already escaped is
// not escaped twice.
std::string EscapeUnsafeBytes(const std::string& url) {
    std::string escaped;
    for (const unsigned char c : url) {
        if (c <= ' ' || c > '~')
            escaped += fmt::format("%{:02X}", c);
        else
            escaped += static_cast<char>(c);
    }
    return escaped;
}

// A part that is absent or cannot be had gives empty text. The library allocates the text, so
// curl_free must release it after the copy is made.
std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    curl_url_get(url, part, &text, flags);
    const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
    return text ? text : "";
}

/// The state of one `HttpCall::Run`.
class Exchange {
public:
    explicit Exchange(const HttpCall& call) : mCall(call) {
        // A static local, so the library is initialised once per process even when several threads
        // make their first call together.
        static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        mMulti.reset(curl_multi_init());
        mEasy.reset(curl_easy_init());
        if (initialised != CURLE_OK || !mMulti || !mEasy)
            throw Error("The HTTP library could not be started.");
        Configure();
        curl_multi_add_handle(mMulti.get(), mEasy.get());
    }
    // The easy handle must leave the multi handle before either is cleaned up.
    ~Exchange() { curl_multi_remove_handle(mMulti.get(), mEasy.get()); }

    void Perform() {
        const CURLcode outcome = Pump();
        // Comes first: an exception from a callback reaches the library as a mere write error,
        // which would hide the real cause.
        if (mCallbackFailure)
            std::rethrow_exception(mCallbackFailure);
        if (outcome == CURLE_COULDNT_CONNECT || outcome == CURLE_SEND_ERROR || outcome == CURLE_RECV_ERROR)
            throw SocketError(curl_easy_strerror(outcome));
        if (outcome != CURLE_OK)
            throw Error(curl_easy_strerror(outcome));
        // A response without a body never reaches OnData, so it is announced here. A status such
        // as 404 is not a failure; it arrives through onResponse.
        AnnounceResponse();
    }

    List<std::string> Cookies() const {
        // Each line has seven tab-separated fields, of which the last two are the name and the value.
        constexpr size_t kNameField = 5;
        curl_slist* first = nullptr;
        curl_easy_getinfo(mEasy.get(), CURLINFO_COOKIELIST, &first);
        const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> owner(first, curl_slist_free_all);
        List<std::string> cookies;
        for (const curl_slist* line = first; line; line = line->next) {
            const std::vector<std::string> fields = Text::Split(line->data, '\t');
            // Fields ending in "sid" and "abc" give "sid=abc"; a line with fewer than seven fields
            // is skipped.
            if (fields.size() > kNameField + 1)
                cookies.Add(fields[kNameField] + "=" + fields[kNameField + 1]);
        }
        return cookies;
    }

private:
    void Configure() {
        CURL* easy = mEasy.get();
        const bool isSecure = Text::StartsWithIgnoreCase(mCall.url, "https:");
        curl_easy_setopt(easy, CURLOPT_URL, EscapeUnsafeBytes(mCall.url).c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A call that starts on https may not be redirected to plain http.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, isSecure ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
        // Turns on the cookie engine, without which Cookies would find nothing.
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
        // Keeps the library from using signals for timeouts, which would affect the whole process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Lets cleanup skip the wait for a name lookup still in progress, which could hold up a
        // cancelled or timed-out call.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        if (const char* trusted = std::getenv("SSL_CERT_FILE"))
            curl_easy_setopt(easy, CURLOPT_CAINFO, trusted);
        // The library unpacks the body itself, so onData gets plain bytes, and their number may
        // exceed the announced length.
        if (mCall.acceptCompressed)
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
        if (mCall.form) {
            // The explicit size allows zero bytes in the body. The library does not copy the body,
            // so the form must stay unchanged until the transfer ends.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mCall.form->size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, mCall.form->data());
        }
    }

    // A finished transfer is noticed before cancelling or the deadline, so its result counts even
    // if both have come up. The deadline first allows responseTimeout for data to arrive; after
    // that OnData moves it on, so there is no limit on the whole transfer.
    CURLcode Pump() {
        mDeadline = Clock::now() + mCall.responseTimeout;
        for (;;) {
            int count = 0;
            if (curl_multi_perform(mMulti.get(), &count) != CURLM_OK)
                return CURLE_FAILED_INIT;
            if (const CURLMsg* message = curl_multi_info_read(mMulti.get(), &count))
                return message->data.result;
            if (mCall.isCancelled && mCall.isCancelled())
                throw TransferCancelled();
            if (Clock::now() >= mDeadline)
                return CURLE_OPERATION_TIMEDOUT;
            // Returns early on network activity.
            curl_multi_poll(mMulti.get(), nullptr, 0, kCancelCheckMilliseconds, nullptr);
        }
    }

    void AnnounceResponse() {
        // The flag is set even without a callback, and before the call, so a callback that throws
        // is not called again.
        if (std::exchange(mAnnounced, true) || !mCall.onResponse)
            return;
        long status = 0;
        // Stays -1 when the server does not state a length.
        curl_off_t length = -1;
        curl_easy_getinfo(mEasy.get(), CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(mEasy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        mCall.onResponse({.status = static_cast<int>(status), .contentLength = length});
    }

    static size_t OnData(char* data, size_t, size_t count, void* context) {
        Exchange& self = *static_cast<Exchange*>(context);
        try {
            self.AnnounceResponse();
            if (self.mCall.onData)
                self.mCall.onData({reinterpret_cast<const uint8_t*>(data), count});
            // Set after the callback returns, so the time the caller spends on the data does not
            // count against the server.
            self.mDeadline = Clock::now() + self.mCall.readTimeout;
            return count;
        } catch (...) {
            // An exception must not unwind through the library.
            self.mCallbackFailure = std::current_exception();
            // Makes the library end the transfer; Perform then rethrows the stored exception.
            return CURL_WRITEFUNC_ERROR;
        }
    }

    const HttpCall& mCall;
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> mMulti{nullptr, curl_multi_cleanup};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> mEasy{nullptr, curl_easy_cleanup};
    Clock::time_point mDeadline;
    bool mAnnounced = false;
    std::exception_ptr mCallbackFailure;
};

} // namespace

// Without a port the scheme's default is filled in, 443 for https. Path "/a" with query "b=1"
// gives "/a?b=1"; without a query no question mark is added.
WebAddress WebAddress::Parse(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    const CURLUcode outcome = curl_url_set(parsed.get(), CURLUPART_URL, EscapeUnsafeBytes(url).c_str(), 0);
    const std::string scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
    if (outcome != CURLUE_OK || (scheme != "http" && scheme != "https"))
        throw Error(fmt::format("\"{}\" is not an http or https address.", url));

    const std::string query = UrlPart(parsed.get(), CURLUPART_QUERY);
    return {
        .host = UrlPart(parsed.get(), CURLUPART_HOST),
        .port = Text::ParseInt(UrlPart(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)).value_or(0),
        .pathAndQuery = UrlPart(parsed.get(), CURLUPART_PATH) + (query.empty() ? "" : "?" + query),
    };
}

List<std::string> HttpCall::Run() const {
    Exchange exchange(*this);
    exchange.Perform();
    return exchange.Cookies();
}

} // namespace Host
