/*
 * Runs an httplib server on a background thread and answers a GET or POST with a file from the
 * root folder, unless an interceptor answers it first. A request passes through Answer, which
 * notes its path, waits while that path is held, and only then asks the interceptor. The noted
 * paths, the held suffix and the interceptor are shared between the caller's thread and the
 * server's threads, so the methods that touch them lock the same mutex.
 */
#include "update/WebServer.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace Testing {
namespace {

std::unique_ptr<httplib::Server> MakeSecureServer(const std::string& certificatePath) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> owner(X509_new(), X509_free);
    X509* certificate = owner.get();
    // Valid from a minute ago until an hour from now, so that a small step back of the clock does
    // not make it invalid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same, and the key signs its own certificate. Signing comes last
    // because the signature covers the fields set before it.
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    X509_set_pubkey(certificate, key.get());
    X509_sign(certificate, key.get(), EVP_sha256());

    const std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(certificatePath.c_str(), "w"), BIO_free);
    PEM_write_bio_X509(file.get(), certificate);
    return std::make_unique<httplib::SSLServer>(certificate, key.get());
}

} // namespace

WebServer::WebServer(Scheme scheme)
    : mScheme(scheme),
      mServer(scheme == Scheme::Https ? MakeSecureServer(CertificatePath()) : std::make_unique<httplib::Server>()) {
    const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    };
    mServer->Get(".*", answer).Post(".*", answer);
    // Binding before the thread starts means that the port is known, and Url works, once the
    // constructor returns.
    mPort = mServer->bind_to_any_port("127.0.0.1");
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    // stop() acts on a running server, so a destructor that follows at once must find it running.
    while (!mServer->is_running())
        std::this_thread::yield();
}

WebServer::~WebServer() {
    // A handler still waiting in Answer would keep the server from finishing, and the join below
    // would not return.
    Hold();
    mServer->stop();
    mThread.join();
}

std::string WebServer::Url(const std::string& path) const {
    return fmt::format("{}://127.0.0.1:{}/{}", mScheme == Scheme::Https ? "https" : "http", mPort, path);
}

void WebServer::Answer(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mMutex);
    mRequests.push_back(request.path);
    // The wait gives up the mutex, so other requests and Hold can go on meanwhile. The empty
    // suffix needs its own test, since every path ends with "".
    mHoldChanged.wait(lock, [&] { return mHeldSuffix.empty() || !request.path.ends_with(mHeldSuffix); });
    // Called with the mutex held: an interceptor must not call Hold, Intercept, Requests or
    // ForgetRequests, which lock it too.
    if (mInterceptor && mInterceptor(request, response))
        return;
    const std::string file = root.Path() + request.path;
    if (std::filesystem::is_regular_file(file))
        response.set_content(ReadFile(file), "application/octet-stream");
    else
        response.status = 404;
}

void WebServer::Intercept(Interceptor interceptor) {
    const std::lock_guard lock(mMutex);
    mInterceptor = std::move(interceptor);
}

void WebServer::Hold(const std::string& suffix) {
    const std::lock_guard lock(mMutex);
    mHeldSuffix = suffix;
    mHoldChanged.notify_all();
}

std::vector<std::string> WebServer::Requests(const std::string& part) const {
    const std::lock_guard lock(mMutex);
    std::vector<std::string> paths = mRequests;
    std::erase_if(paths, [&](const std::string& path) { return path.find(part) == std::string::npos; });
    return paths;
}

void WebServer::ForgetRequests() {
    const std::lock_guard lock(mMutex);
    mRequests.clear();
}

} // namespace Testing
