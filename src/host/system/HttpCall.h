#pragma once

#include "host/object/List.h"
#include "host/system/TcpConnection.h"

#include <optional>

namespace Host {

/// The parts of an http or https address.
struct WebAddress {
    /// Throws for anything else. Blanks, control characters and bytes beyond ASCII are percent-encoded.
    static WebAddress Parse(const std::string& url);

    /// As written in the address, so in brackets for IPv6.
    std::string host;
    int port = 0;
    std::string pathAndQuery;
};

/// One blocking HTTP or HTTPS request whose body is streamed to the caller. Usable on any thread.
/// Certificates and host names are checked, against the file in `SSL_CERT_FILE` when that is set. Redirects are
/// followed, but never from https to http.
struct HttpCall {
    struct Response {
        int status = 0;
        /// -1 when the server declared none.
        int64_t contentLength = -1;
    };

    std::string url;
    /// When present, the request is a form POST with this body.
    std::optional<std::string> form;
    bool acceptCompressed = false;
    /// The longest wait for the response to begin, and then for each further piece of it.
    std::chrono::milliseconds responseTimeout = std::chrono::seconds(30);
    std::chrono::milliseconds readTimeout = std::chrono::seconds(30);

    /// Runs once, before any of the body. What a callback throws ends the call and reaches the caller of `Run`.
    std::function<void(const Response&)> onResponse;
    std::function<void(std::span<const uint8_t>)> onData;
    std::function<bool()> isCancelled;

    /// Answers the cookies that the server set, each as "name=value". Throws `SocketError` when the connection fails,
    /// `TransferCancelled`, and `Error` for the rest; a status of 400 or above is no failure.
    List<std::string> Run() const;
};

} // namespace Host
