/*
 * Starts a real HTTP server on a loopback port and sends requests to it, covering redirects,
 * forms, downloads, local files, size limits and broken transfers. The server answers on its own
 * threads while the test thread runs frames until a request is done. The hangUp flag joins the two
 * sides: it holds the unfinished answer open until a test or the destructor releases it.
 */
#include "host/system/WebRequest.h"

#include "support/Files.h"
#include "support/HostTest.h"

#include <httplib.h>

using namespace Host;

namespace {

class WebRequestTest : public Testing::HostTest {
protected:
    WebRequestTest() {
        using httplib::Request, httplib::Response;
        mServer.Get("/hello", [](const Request&, Response& answer) { answer.set_content("world", "text/plain"); });
        // Redirects to whatever the "to" parameter holds, which lets a test aim at a web path or a
        // file address.
        mServer.Get("/go",
                    [](const Request& ask, Response& answer) { answer.set_redirect(ask.get_param_value("to")); });
        mServer.Post("/form", [](const Request& ask, Response& answer) {
            answer.set_content(ask.get_param_value("logger"), "text/plain");
        });
        mServer.Get("/half", [this](const Request&, Response& answer) {
            // Promises 10 bytes but sends 5, waits for the flag and then returns false, which cuts
            // the transfer short.
            answer.set_content_provider(10, "text/plain", [this](size_t, size_t, httplib::DataSink& sink) {
                sink.write("12345", 5);
                hangUp.wait(false);
                return false;
            });
        });
        const auto endless = [](size_t, httplib::DataSink& sink) {
            // Each call sends another 16384 bytes and never reports an end.
            return sink.write(std::string(16 << 10, 'x').data(), 16 << 10);
        };
        mServer.Get("/endless", [endless](const Request&, Response& answer) {
            // Chunked answers carry no length, so a client can notice the excess only by counting
            // what arrives.
            answer.set_chunked_content_provider("text/plain", endless);
        });
        mServer.Get("/announced", [endless](const Request&, Response& answer) {
            answer.set_content_provider(
                size_t{100} << 30, "text/plain",
                [endless](size_t offset, size_t, httplib::DataSink& sink) { return endless(offset, sink); });
        });
        // Binding comes before listening because the requests need the port number that the system
        // picks.
        base = fmt::format("http://127.0.0.1:{}", mServer.bind_to_any_port("127.0.0.1"));
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        RunUntil([this] { return mServer.is_running(); });
    }
    ~WebRequestTest() override {
        // The flag must be raised first: a handler still waiting in "/half" would keep the server
        // from finishing, and the join would hang.
        HangUp();
        mServer.stop();
        mThread.join();
    }

    void HangUp() {
        // The value is set before the notification, since a woken waiter checks it again and goes
        // back to sleep if it is still false.
        hangUp = true;
        hangUp.notify_all();
    }
    static Ref<WebRequest> Finish(const Ref<WebRequest>& request) {
        request->Send();
        // Frames must keep running while the request is under way; a plain blocking wait would not
        // run them.
        EXPECT_TRUE(RunUntil([&] { return request->IsDone(); }));
        return request;
    }

    std::string base;
    std::atomic<bool> hangUp = false;
    Testing::TempFolder folder;

private:
    httplib::Server mServer;
    std::thread mThread;
};

TEST_F(WebRequestTest, GetsPostsAndDownloads) {
    EXPECT_EQ(Finish(WebRequest::Get(base + "/go?to=/hello"))->Text(), "world");
    // The ampersand, equals sign, plus, space and Chinese character would all be damaged if the
    // form field were not escaped.
    const std::string json = R"({"a":"b&c=好 +"})";
    EXPECT_EQ(Finish(WebRequest::PostForm(base + "/form", WebRequest::FormField("logger", json)))->Text(), json);
    // The folder "new" does not exist yet, so the download has to create it.
    EXPECT_EQ(Finish(WebRequest::GetToFile(base + "/hello", folder.Path("new/a.txt")))->ResponseCode(), 200);
    EXPECT_EQ(Testing::ReadFile(folder.Path("new/a.txt")), "world");

    const Ref<WebRequest> missing = Finish(WebRequest::Get(base + "/missing"));
    EXPECT_EQ(missing->ResponseCode(), 404);
    // An answer with an error status is an HTTP error, not a network error.
    EXPECT_TRUE(missing->IsHttpError() && !missing->IsNetworkError());
}

TEST_F(WebRequestTest, LocalFilesAreReadOnlyWhenAskedFor) {
    // The space, "%20" and "#" are part of the file's real name and must be taken literally, not
    // decoded or cut off.
    const std::string url = "file://" + folder.Write("a&b %20#.txt", "secret");
    EXPECT_EQ(Finish(WebRequest::GetLocalOrRemote(url))->Text(), "secret");
    EXPECT_NE(Finish(WebRequest::GetLocalOrRemote(url + "x"))->ErrorText(), "");

    const std::string plain = "file://" + folder.Write("plain.txt", "secret");
    EXPECT_TRUE(Finish(WebRequest::Get(plain))->IsNetworkError());
    // Even a request that may read local files must not reach one through a redirect from a
    // server.
    EXPECT_TRUE(Finish(WebRequest::GetLocalOrRemote(base + "/go?to=" + plain))->IsNetworkError());
}

TEST_F(WebRequestTest, ABodyPastItsLimitEndsAsANetworkErrorInMemoryAndInAFile) {
    // The default limit is 512 MiB, or 536870912 bytes.
    EXPECT_EQ(WebRequest::Get(base + "/hello")->BodyBytesLimit(), int64_t{512} << 20);
    const auto limited = [](Ref<WebRequest> request, int64_t bytes) {
        request->BodyBytesLimit(bytes);
        return request;
    };
    const Ref<WebRequest> fits = Finish(limited(WebRequest::Get(base + "/hello"), 100));
    EXPECT_EQ(fits->Text(), "world") << fits->ErrorText();
    const std::pair<Ref<WebRequest>, int64_t> cases[] = {
        {limited(WebRequest::Get(base + "/hello"), 4), 4},
        {limited(WebRequest::Get(base + "/endless"), 65536), 65536},
        {limited(WebRequest::Get(base + "/announced"), 65536), 65536},
        {limited(WebRequest::GetToFile(base + "/endless", folder.Path("endless")), 65536), 65536},
    };
    for (const auto& [request, bytes] : cases) {
        Finish(request);
        EXPECT_TRUE(request->IsNetworkError()) << request->Url();
        // The server did answer, yet a body that is too long leaves no response code.
        EXPECT_EQ(request->ResponseCode(), 0) << request->Url();
        EXPECT_EQ(request->ErrorText(), fmt::format("The body is longer than the request takes ({} bytes)", bytes));
        // Part of the body may have been kept, but never more than the limit.
        EXPECT_LE(request->Body().size(), bytes) << request->Url();
    }
    EXPECT_LE(std::filesystem::file_size(folder.Path("endless")), 65536);
}

TEST_F(WebRequestTest, AnAbortedOrCutTransferShowsProgressButNoSuccess) {
    const Ref<WebRequest> aborted = WebRequest::Get(base + "/half");
    const Ref<WebRequest> cut = WebRequest::GetToFile(base + "/half", folder.Path("cut"));
    aborted->Send();
    cut->Send();
    // Both transfers must have 5 of their 10 bytes before either is ended.
    ASSERT_TRUE(RunUntil([&] { return aborted->Progress() == 0.5f && cut->Progress() == 0.5f; }));

    aborted->Abort();
    // No frame runs in between, so Abort must take effect at once.
    EXPECT_TRUE(aborted->IsDone() && aborted->IsNetworkError());
    // Now the server drops the other transfer at half its length, which must not pass for success.
    HangUp();
    EXPECT_EQ(Finish(cut)->ResponseCode(), 0);
}

} // namespace
