/*
 * Drives the client against an HTTP server in the same process and checks what reaches the scripts
 * and the log when a notice is fetched or data is posted. The server answers on its own thread
 * while the test thread runs the client with RunUntil until a callback or a log line shows up.
 * Routes stand for kinds of answer, such as good, empty, refused, cut off or too long, so a test
 * picks an outcome by its path.
 */
#include "platform/sdk/SDKMan.h"
#include "support/ClientTest.h"

#include <httplib.h>

namespace UEPlatform {
namespace {

class SdkWeb : public Testing::ClientTest {
protected:
    // The port is bound before the thread starts because base needs its number, and Boot waits
    // until the server is running.
    SdkWeb() {
        using httplib::Request, httplib::Response;
        mServer.Get("/notice", [](const Request&, Response& answer) { answer.set_content("news", "text/plain"); });
        mServer.Get("/empty", [](const Request&, Response& answer) { answer.set_content("", "text/plain"); });
        // Sends a body along with the 404, so the status alone has to mark the failure.
        mServer.Get("/gone", [](const Request&, Response& answer) {
            answer.status = 404;
            answer.set_content("not here", "text/plain");
        });
        // Announces 10 bytes, sends 4 and returns false, which makes httplib drop the connection
        // in the middle of the body.
        mServer.Get("/broken", [](const Request&, Response& answer) {
            answer.set_content_provider(10, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("half", 4);
                return false;
            });
        });
        // Never calls sink.done(), so chunks of 16384 bytes keep coming until the client hangs up
        // and write returns false.
        mServer.Get("/endless", [](const Request&, Response& answer) {
            answer.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                return sink.write(std::string(16 << 10, 'x').data(), 16 << 10);
            });
        });
        mServer.Get("/long",
                    [](const Request&, Response& answer) { answer.set_content(std::string(2000, 'x'), "text/plain"); });
        mServer.Post("/talkative", [](const Request&, Response& answer) {
            answer.set_content(std::string(2000, 'x'), "text/plain");
        });
        mServer.Post("/data", [](const Request& ask, Response& answer) {
            const std::string field = ask.get_param_value("logger");
            // The first text matches only if the client escaped the "&" in the form body. Sent
            // raw, it would end the field at {"a":"b and give 400.
            answer.status = field == R"({"a":"b&c"})" ? 200 : field == "[2]" ? 202 : 400;
        });
        base = "http://127.0.0.1:" + std::to_string(mServer.bind_to_any_port("127.0.0.1"));
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        RunUntil([this] { return mServer.is_running(); });
        Boot();
    }
    ~SdkWeb() override {
        // stop() makes listen_after_bind return, without which join() would wait forever. The
        // thread must be joined before its member is destroyed, or std::thread ends the process.
        mServer.stop();
        mThread.join();
    }

    std::string base;

private:
    httplib::Server mServer;
    std::thread mThread;
};

TEST_F(SdkWeb, TheNoticeOrItsFailureReachesTheScript) {
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    TakeCalls();
    // An absent address and an empty body give a bare false, while a failed request gives "error"
    // as well. The failures come after the good notice, so the checks below the loop also show
    // that they leave it alone.
    const std::pair<std::string, std::string> cases[] = {{"", "false"},
                                                         {base + "/empty", "false"},
                                                         {base + "/notice", "news,true"},
                                                         {base + "/missing", "error,false"},
                                                         {base + "/gone", "error,false"},
                                                         {base + "/broken", "error,false"}};
    for (const auto& [address, answer] : cases) {
        activity->Returns("SDKGetNotice", address);
        Lua("sdk:SDKGetNotice()");
        ASSERT_TRUE(RunUntil([] { return Lua("return #calls") != "0"; })) << address;
        EXPECT_EQ(TakeCalls(), "GetNoticeCallBack(" + answer + ")") << address;
    }
    EXPECT_EQ(Lua("return sdk.mNoticeData"), "news");
    EXPECT_EQ(Testing::ReadFile(folders.DataPath("notice.txt")), "news");
    // A failed download leaves nothing of its own beside the notice.
    for (const auto& entry : std::filesystem::directory_iterator(folders.DataPath("")))
        EXPECT_FALSE(entry.path().filename().string().starts_with("notice.txt.")) << entry.path();
}

TEST_F(SdkWeb, ANoticeLongerThanTheLimitIsAFailedDownloadAndLeavesNoFile) {
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    TakeCalls();
    Lua("UEPlatform.Platform.RequestBytesLimit = 1024");
    // The endless answer carries no length, so it can only be stopped while it arrives. The other
    // one announces its 2000 bytes up front.
    for (const char* path : {"/endless", "/long"}) {
        Lua(fmt::format("sdk:StartLoadNoticeFile('{}{}')", base, path));
        ASSERT_TRUE(RunUntil([] { return Lua("return #calls") != "0"; })) << path;
        EXPECT_EQ(TakeCalls(), "GetNoticeCallBack(error,false)") << path;
    }
    // A body of exactly the limit still passes.
    Lua("UEPlatform.Platform.RequestBytesLimit = 2000");
    Lua(fmt::format("sdk:StartLoadNoticeFile('{}/long')", base));
    ASSERT_TRUE(RunUntil([] { return Lua("return #calls") != "0"; }));
    EXPECT_EQ(TakeCalls(), fmt::format("GetNoticeCallBack({},true)", std::string(2000, 'x')));
    std::vector<std::string> notices;
    for (const auto& entry : std::filesystem::directory_iterator(folders.DataPath("")))
        notices.push_back(entry.path().filename().string());
    // The one match is the notice just stored, so neither failed download left a file whose name
    // starts with "notice".
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                            [](const std::string& name) { return name.starts_with("notice"); }),
              1);
}

TEST_F(SdkWeb, APostLogsItsOutcome) {
    SDKMan::GetInstance()->SubmitData(base + "/data", R"({"a":"b&c"})");
    SDKMan::GetInstance()->SubmitData(base + "/missing", "{}");
    SDKMan::GetInstance()->SubmitData(base + "/data", "[2]");
    // The three posts are under way together, so the wait is for all of their lines, in whatever
    // order they come. The 202 counts as an error although it is a 2xx status.
    EXPECT_TRUE(RunUntil([&] {
        return log.Contains("SubmitData Success :{") && log.Contains("SubmitData Error : {}   ErrorCode : 404") &&
               log.Contains("SubmitData Error : [2]   ErrorCode : 202");
    }));
    // An answer longer than the client holds for the scripts ends the post as one without an answer.
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    Lua("UEPlatform.Platform.RequestBytesLimit = 1024");
    Lua(fmt::format("sdk:SubmitData('{}/talkative', '[1]')", base));
    EXPECT_TRUE(RunUntil([&] { return log.Contains("SubmitData Error : [1]   ErrorCode : 0"); }));
}

} // namespace
} // namespace UEPlatform
