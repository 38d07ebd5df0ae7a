#pragma once

#include "support/Files.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace Testing {

/// Serves a temporary folder on a loopback port, and notes what is asked of it.
class WebServer {
public:
    enum class Scheme { Http, Https };
    /// Runs on one of the server's threads. True when it has answered the request itself.
    using Interceptor = std::function<bool(const httplib::Request&, httplib::Response&)>;

    /// HTTPS uses a fresh self-signed certificate for 127.0.0.1.
    explicit WebServer(Scheme scheme = Scheme::Http);
    ~WebServer();

    int Port() const { return mPort; }
    /// `path` has no leading "/".
    std::string Url(const std::string& path = "") const;
    std::string CertificatePath() const { return mSecrets.Path("certificate.pem"); }

    void Intercept(Interceptor interceptor);
    /// Keeps the requests whose path ends with `suffix` waiting, until this is called with another suffix or none.
    void Hold(const std::string& suffix = {});
    /// The paths asked for, oldest first, that contain `part`.
    std::vector<std::string> Requests(const std::string& part = "") const;
    void ForgetRequests();

    TempFolder root;

private:
    void Answer(const httplib::Request& request, httplib::Response& response);

    Scheme mScheme;
    TempFolder mSecrets;
    std::unique_ptr<httplib::Server> mServer;
    int mPort = 0;
    std::thread mThread;
    mutable std::mutex mMutex;
    std::condition_variable mHoldChanged;
    std::string mHeldSuffix;
    Interceptor mInterceptor;
    std::vector<std::string> mRequests;
};

} // namespace Testing
