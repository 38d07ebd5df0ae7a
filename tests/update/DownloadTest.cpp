/*
 * Exercises the download layer from the bottom up: the pause between tries, the HTTP response
 * reader, the web client over plain and secure connections, the download manager with its tries
 * and digests, and the script interface on top. Most tests share a fixture that owns a loopback
 * web server and a download manager. A background download reports through its callback while the
 * manager is ticked, so those tests tick it themselves inside RunUntil and read the outcome from
 * the fixture's results. Requests logged by the server and lines counted in the log show how many
 * tries were made. Where the ordinary server would hide what goes over the wire, raw sockets take
 * its place.
 */
#include "core/UEGameObjectUtil.h"
#include "core/UESysUtil.h"
#include "host/object/FrameLoop.h"
#include "host/object/Level.h"
#include "host/object/MainThread.h"
#include "host/object/Scene.h"
#include "host/render/Texture.h"
#include "host/stream/ByteStream.h"
#include "host/text/Strings.h"
#include "resource/bundle/UEBundleCoder.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/RecordingActivity.h"
#include "support/ScriptFixture.h"
#include "update/UELuaDownLoad.h"
#include "update/UEUpdateUtil.h"
#include "update/WebServer.h"
#include "update/http/DownloadPlan.h"
#include "update/http/Downloader.h"
#include "update/http/HttpResponseReader.h"
#include "update/http/KelvoHttpDownload.h"
#include "update/http/KelvoHttpProc.h"
#include "update/http/RetryPause.h"
#include "update/http/UEHttpAsyncDownLoadMan.h"
#include "update/http/UEHttpDownLoadMan.h"
#include "update/http/WebClient.h"

#include <arpa/inet.h>
#include <future>
#include <httplib.h>
#include <set>
#include <zlib.h>

using namespace Testing;
using namespace UE::Update;
using testing::ElementsAre;

namespace {

/// The body of a response that arrives a few bytes at a time, or "refused".
std::string BodyOf(std::string_view response) {
    // Hands out at most three bytes a call, so line ends, chunk sizes and bodies are split across
    // reads. Once the response is used up the source gives 0, which stands for a closed
    // connection.
    HttpResponseReader reader([&](std::span<uint8_t> into) {
        const size_t count = response.copy(reinterpret_cast<char*>(into.data()), std::min<size_t>(into.size(), 3));
        response.remove_prefix(count);
        return count;
    });
    try {
        reader.ReadHeader();
        std::string body;
        // Smaller than most of the bodies, so they have to be put together from several calls.
        uint8_t buffer[4];
        // A count of 0 is the regular end of a body. A body that was cut short has to throw
        // instead, or it would pass for a whole one.
        while (const size_t count = reader.ReadBody(buffer))
            body.append(buffer, buffer + count);
        return body;
    } catch (const Error&) {
        // What was read before the error is dropped, so a partial body shows up as "refused" and
        // not as its first few bytes.
        return "refused";
    }
}

TEST(RetryPauseTest, TheFirstFiveKeepThePauseAndTheRestGrowToThreeMinutesLessARandomPart) {
    using std::chrono::milliseconds;
    const milliseconds pause(1000);
    // Bounds for a pause of one second. From the sixth failure on, the upper bound doubles each
    // time: 2 s, 4 s and so on to 128 s at the twelfth. The thirteenth would reach 256 s but stops
    // at 180 s, and the lower bound is half of the upper.
    const struct {
        int failures;
        milliseconds least, most;
    } cases[] = {{0, pause, pause},
                 {5, pause, pause},
                 {6, pause, 2 * pause},
                 {7, 2 * pause, 4 * pause},
                 {12, 64 * pause, 128 * pause},
                 {13, 90 * pause, 180 * pause},
                 {1000, 90 * pause, 180 * pause}};
    for (const auto& [failures, least, most] : cases) {
        std::set<milliseconds::rep> drawn;
        for (int draw = 0; draw < 20; ++draw) {
            const milliseconds given = RetryPause(failures, pause);
            EXPECT_GE(given, least) << failures;
            EXPECT_LE(given, most) << failures;
            drawn.insert(given.count());
        }
        // Clients that failed together come back apart.
        EXPECT_EQ(drawn.size() > 1, least != most) << failures;
    }
}

TEST(HttpResponseReaderTest, GivesWholeBodiesOrNone) {
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string chunked = ok + "Transfer-Encoding: Chunked\r\n\r\n";
    // Pairs of a raw response and the body it must give. A body without a length runs until the
    // connection closes, and one with a length ends there even if more follows. Interim 1xx
    // answers are skipped. Chunk sizes are hexadecimal and may carry a note, so "A" announces ten
    // bytes. The refused rows have a length that cannot be met or read, a broken chunk, or a
    // header that is cut off or too long.
    const std::pair<std::string, const char*> cases[] = {
        {ok + "\r\nuntil closed", "until closed"},
        {ok + "X: " + std::string(5000, 'x') + "\r\ncontent-length: 5\r\n\r\nhello, more", "hello"},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nhi", "hi"},
        {ok + "Content-Length : 2\r\n\r\nhi there", "hi"},
        {chunked + "2;note\r\nab\r\nA\r\n0123456789\r\n0\r\n\r\n", "ab0123456789"},
        {ok + "Content-Length: 6\r\n\r\nhello", "refused"},
        {ok + "Content-Length: -1\r\n\r\nhello", "refused"},
        {ok + "Content-Len", "refused"},
        {chunked + "2\r\nab\r\n", "refused"},
        {chunked + "1\r\nab\r\n0\r\n\r\n", "refused"},
        {ok + std::string(100000, 'x'), "refused"},
        // A header of many short lines is as long as one of a long line.
        {ok +
             [] {
                 // 2000 lines of 36 characters plus their number come to 78890 bytes. No single
                 // line is long, so a limit on the line alone would not catch this header, while
                 // the row above with one line of 5000 is accepted.
                 std::string lines;
                 for (int i = 0; i < 2000; ++i)
                     lines += fmt::format("X-{}: {}\r\n", i, std::string(30, 'x'));
                 return lines;
             }() +
             "\r\nbody",
         "refused"},
        {"HTTP/1.1 204 No Content\r\n\r\nstray", ""},
    };
    for (const auto& [response, body] : cases)
        EXPECT_EQ(BodyOf(response), body) << response.substr(0, 80);
}

TEST(HttpResponseReaderTest, TakesACookieOnlyFromAFieldNamedExactlySetCookie) {
    // The expected value is what the reader keeps of the field, or empty for no cookie. Attributes
    // after the semicolon are cut off, and a second equals sign belongs to the value. Unlike other
    // fields, this one is matched with its exact capitals and with no space before the colon.
    const std::pair<const char*, const char*> cases[] = {
        {"Set-Cookie: a=1; Path=/; HttpOnly", "a=1"},
        {"Set-Cookie:b=x=y", "b=x=y"},
        {"Set-Cookie: a=; b=2", "; b=2"},
        {"set-cookie: a=1", ""},
        {"Set-Cookie : a=1", ""},
        {"Set-Cookie: flag", ""},
        {"Set-Cookie:=1", ""},
        // A line end inside would split the header line that sends it back.
        {"Set-Cookie: a=1\rInjected: 1", ""},
    };
    for (const auto& [field, cookie] : cases) {
        const std::string response = fmt::format("HTTP/1.1 200 OK\r\n{}\r\n\r\n", field);
        std::string_view rest = response;
        // The reader pulls its bytes from `rest`, which is captured by reference and therefore has
        // to stay alive as long as the reader does.
        HttpResponseReader reader([&](std::span<uint8_t> into) {
            const size_t count = rest.copy(reinterpret_cast<char*>(into.data()), into.size());
            rest.remove_prefix(count);
            return count;
        });
        const List<std::string> cookies = reader.ReadHeader().value().cookies;
        EXPECT_EQ(cookies.empty() ? "" : cookies[0], cookie) << field;
    }

    // The values of one name, in any case, join with commas.
    std::string_view rest = "HTTP/1.1 200 OK\r\nVia: a\r\nvia: b\r\n\r\n";
    HttpResponseReader reader([&](std::span<uint8_t> into) {
        const size_t count = rest.copy(reinterpret_cast<char*>(into.data()), into.size());
        rest.remove_prefix(count);
        return count;
    });
    // Looked up in capitals although neither line was sent that way; the values keep the order in
    // which they arrived.
    EXPECT_EQ(reader.ReadHeader().value().fields.Find("VIA"), "a,b");
}

// Shared ground for tests that need a server. The pause between tries is a static value, so the
// constructor shortens it and the destructor puts it back for the tests that run later in the same
// process.
class DownloadTest : public EngineTest {
protected:
    DownloadTest() {
        UEHttpDownLoadMan::retryPause = 1;
        // "/echo" sends back the method, the body and each part of a form, so a test can read from
        // the answer what the client really sent. Its cookie serves the tests that follow cookies
        // from one request to the next. Other paths are answered from the server's folder.
        server.Intercept([](const httplib::Request& request, httplib::Response& response) {
            if (request.path != "/echo")
                return false;
            response.set_header("Set-Cookie", "visit=1; Path=/");
            response.body = request.method + " " + request.body;
            for (const auto& [name, part] : request.files)
                response.body += fmt::format("[{} {} {}]", name, part.filename, part.content);
            return true;
        });
    }
    ~DownloadTest() override { UEHttpDownLoadMan::retryPause = UEHttpDownLoadMan::NEXT_TRY_SLEEP_CNT; }

    // Every record made here writes to the same "file", so a test with several downloads whose
    // results have to be told apart sets FilePathName itself.
    Ref<UEDownLoadParam> MakeDownload(const std::string& name, int maxTry) {
        const auto download = New<UEDownLoadParam>();
        download->URL = server.Url(name);
        download->FilePathName = folders.DataPath("file");
        download->MaxTry = maxTry;
        // Records a success only if the callback ran on the main thread. One delivered from a
        // worker would show up as false and fail the test.
        download->ResultCallBack = [this](bool succeeded) { results.push_back(succeeded && IsMainThread()); };
        return download;
    }

    WebServer server;
    const Ref<UEHttpDownLoadMan> downloader = New<UEHttpDownLoadMan>(folders.DataPath(""));
    std::vector<bool> results;
};

TEST_F(DownloadTest, TheClientSpeaksItsOwnHeaderAndKeepsCookies) {
    const auto client = New<WebClient>();
    // An address that asks for a secure connection is never asked in clear text.
    EXPECT_EQ(client->OpenRead("https" + server.Url("echo").substr(4)), "");
    EXPECT_TRUE(server.Requests().empty());
    // Without form data the request is a GET; the same call with "a=1" below becomes a POST.
    EXPECT_EQ(client->OpenRead(server.Url("echo")), "GET ");
    EXPECT_THAT(client->StrRequestHeaders(), testing::Not(testing::HasSubstr("Cookie")));
    EXPECT_EQ(client->OpenRead(server.Url("echo"), "a=1"), "POST a=1");
    // Only pairs with both a name and a value are sent.
    EXPECT_EQ(client->UploadFile(server.Url("echo"),
                                 "=nameless&a=1&b=", "photo=" + folders.WriteData("me.jpg", "pixels"), {}),
              "POST [a  1][photo me.jpg pixels]");
    // "visit=1;" is eight characters. Several answers have set the cookie by now, and the cut
    // leaves one copy for the exact header compared below.
    client->Cookie(client->Cookie().substr(0, 8));

    std::vector<WORK_STATE> states;
    const DownloadCallBack note = [&](DownloadArgs progress) { states.push_back(progress.state); };
    // The space in the query has to arrive as %20, as the pattern below expects, because a raw
    // space would end the address in the request line.
    ASSERT_TRUE(client->DownloadFile(server.Url("echo?q=a b"), folders.DataPath("file"), note));
    EXPECT_THAT(
        client->StrRequestHeaders(),
        testing::MatchesRegex("GET /echo\\?q=a%20b HTTP/1.1\r\nConnection:close\r\nHost:127.0.0.1\r\nAccept:\\*/\\*\r\n"
                              "Accept-Language:zh-cn\r\nUser-Agent:[^\r]*\r\nCookie:visit=1;\r\n\r\n"));
    EXPECT_FALSE(client->DownloadFile(server.Url("missing"), folders.DataPath("file"), note));
    client->Release();
    EXPECT_FALSE(client->DownloadFile(server.Url("echo"), folders.DataPath("file"), note));
    // Of the three downloads only the first is done. The missing file adds no DONE, and the
    // released client ends with CANCELED.
    EXPECT_THAT(states, testing::Contains(WORK_STATE::DONE).Times(1));
    EXPECT_EQ(states.back(), WORK_STATE::CANCELED);

    EXPECT_EQ(WebClient::CalcSleepTime(1024, 2048), 1010);
    EXPECT_EQ(WebClient::CalcSleepTime(20480, 2048), 101);
}

TEST_F(DownloadTest, LaterTriesTakeTheFallbackAddresses) {
    const Ref<UEDownLoadParam> download = MakeDownload("main", 2);
    download->DefaultURL = server.Url("default");
    EXPECT_FALSE(downloader->DownLoadSynchronous(download));
    // With -1 five tries are made. The first three go to the main address and the last two to the
    // spares at index 1 and 2, so "/0" does not appear among the requests.
    download->MaxTry = -1;
    download->SpareURL = {server.Url("0"), server.Url("1"), server.Url("2")};
    EXPECT_FALSE(downloader->DownLoadSynchronous(download));
    EXPECT_THAT(server.Requests(), ElementsAre("/main", "/default", "/main", "/main", "/main", "/1", "/2"));

    // Elsewhere the spare addresses are not used, and the default address takes over.
    Platform::GameID = GAME_ID::ANDROID_INTRANET_PUBLISH;
    // Empties the request list, so the next comparison holds only the four tries made after the
    // platform changed.
    server.ForgetRequests();
    download->MaxTry = 4;
    EXPECT_FALSE(downloader->DownLoadSynchronous(download));
    EXPECT_THAT(server.Requests(), ElementsAre("/main", "/main", "/main", "/default"));

    // The record tells the same, try by try: with two tries only the second leaves the main address.
    for (const auto& [maxTry, expected] : {std::pair{2, "0101"}, {5, "0001"}, {1, "0001"}}) {
        download->MaxTry = maxTry;
        std::string leaves;
        for (int tryNumber = 1; tryNumber <= 4; ++tryNumber)
            leaves += download->NeedUsingDefaultURL(tryNumber) ? '1' : '0';
        EXPECT_EQ(leaves, expected) << maxTry;
    }
}

TEST_F(DownloadTest, ACodedNameLandsWithForwardSlashesAndTheUncodedFileGoes) {
    // In the file this is a single backslash, which has to become a forward slash in the path
    // where the bundle lands.
    folders.WritePackaged("ServerList/name.txt", "plain=deep\\coded\n");
    // Drops the coder's present table so that the packaged one just written is read at its next
    // use. The second call, at the end, keeps this table from reaching other tests.
    UEBundleCoder::Destroy();
    server.root.Write("plain.bundle", "new");
    folders.WriteData("sub/plain.bundle", "old");
    const Ref<UEDownLoadParam> download = MakeDownload("plain.bundle", 1);
    download->FilePathName = folders.DataPath("sub/plain.bundle");
    // The coded name is looked up for this file name; the folder still comes from FilePathName, so
    // the result is sub/deep/coded.bundle.
    download->FileName = "plain.bundle";
    EXPECT_TRUE(downloader->DownLoadSynchronous(download));
    EXPECT_EQ(ReadFile(folders.DataPath("sub/deep/coded.bundle")), "new");
    EXPECT_FALSE(std::filesystem::exists(folders.DataPath("sub/plain.bundle")));
    UEBundleCoder::Destroy();
}

TEST_F(DownloadTest, OnlyAVerifiedFileReplacesItsDestination) {
    server.root.Write("a", "new");
    folders.WriteData("file", "old");
    const std::string digest = UESysUtil::GetMD5Str("new");
    // A digest that cannot match comes first, then the right one. The check at the top of the
    // second round shows that the failed download left the old file alone.
    for (const std::string& md5 : {std::string("0"), digest}) {
        EXPECT_EQ(ReadFile(folders.DataPath("file")), "old");
        const Ref<UEDownLoadParam> download = MakeDownload("a", 2);
        download->MD5 = md5;
        downloader->DownLoadAsynchronous(download);
        // The comma runs a tick before each look at the record. CanCallBack tells that the outcome
        // is ready, and the extra tick after the wait gives the callback its chance to run.
        ASSERT_TRUE(RunUntil([&] { return downloader->Tick(), download->CanCallBack(); }));
        downloader->Tick();
    }
    EXPECT_THAT(results, ElementsAre(false, true));
    EXPECT_EQ(ReadFile(folders.DataPath("file")), "new");
    const Ref<Downloader> standalone = New<Downloader>(folders.DataPath(""));
    EXPECT_TRUE(standalone->GetBuyUrl(server.Url("a"), folders.DataPath("b"), 1, {}, digest));
    EXPECT_FALSE(standalone->GetBuyUrl(server.Url("a"), folders.DataPath("c"), 1, {}, "0"));
    EXPECT_FALSE(std::filesystem::exists(folders.DataPath("c")));
    Ref<ByteStream> stream;
    EXPECT_FALSE(standalone->GetBuyUrl(server.Url("a"), stream, 1, {}, "0"));
    // A failed download has to leave the stream empty, so a caller cannot read bytes that did not
    // pass the digest.
    EXPECT_FALSE(stream);
    EXPECT_TRUE(standalone->GetBuyUrl(server.Url("a"), stream, 1, {}, digest));
    EXPECT_TRUE(stream);

    // A file that arrives longer than it may be is as wrong as one of another digest.
    server.root.Write("long", "0123456789");
    const Ref<UEDownLoadParam> long_ = MakeDownload("long", 4);
    // Ends the download after two arrivals of the wrong content although four tries are allowed.
    // The served file has ten bytes and the callback cuts it off past three, so both arrivals
    // count as wrong.
    long_->MostWrongArrivals = 2;
    long_->DownLoadCallBack = CutOffPast(3, "long is too long");
    downloader->DownLoadAsynchronous(long_);
    ASSERT_TRUE(RunUntil([&] { return downloader->Tick(), results.size() == 3; }));
    EXPECT_FALSE(results.back());
    EXPECT_EQ(server.Requests("long").size(), 2);
}

TEST_F(DownloadTest, WhatAFailedTryReceivedIsGoneBeforeTheNextTry) {
    server.root.Write("a", "new");
    // Long enough for the second try never to begin; the fixture puts the pause back.
    UEHttpDownLoadMan::retryPause = 60000;
    const Ref<UEDownLoadParam> download = MakeDownload("a", 2);
    download->MD5 = "0";
    downloader->DownLoadAsynchronous(download);
    // Both conditions have to hold during the pause. A worker that left its clean-up to the next
    // try would keep the temporary file for a minute and run into the limit.
    EXPECT_TRUE(RunUntil([&] {
        return log.Contains("webclient download file md5 is not match") &&
               !std::filesystem::exists(folders.DataPath(UEHttpDownLoadMan::ASYNC_TEMPORARY_NAME));
    }));
    downloader->Release();
}

TEST_F(DownloadTest, NoTriesAnUpperCaseDigestAndADestinationInTheWayEachFail) {
    server.root.Write("a", "new");
    // Zero tries means no request at all, yet the asynchronous call still reports a failure, so a
    // caller is not left waiting.
    const Ref<UEDownLoadParam> none = MakeDownload("a", 0);
    EXPECT_FALSE(downloader->DownLoadSynchronous(none));
    downloader->DownLoadAsynchronous(none);
    ASSERT_TRUE(RunUntil([&] { return downloader->Tick(), !results.empty(); }));
    EXPECT_THAT(server.Requests(), testing::IsEmpty());

    const Ref<UEDownLoadParam> capitals = MakeDownload("a", 1);
    // Digests are compared letter by letter, so the right digest in capitals is refused.
    capitals->MD5 = Text::ToUpper(UESysUtil::GetMD5Str("new"));
    EXPECT_FALSE(downloader->DownLoadSynchronous(capitals));
    EXPECT_EQ(log.Count("DownLoadSynchronous file is not the same as server of md5! path: " + server.Url("a") +
                        " maxtry: 1 this try: 1"),
              1);

    // Only the move is tried again once the file is verified.
    folders.WriteData("file/in the way", "");
    const Ref<UEDownLoadParam> blocked = MakeDownload("a", 3);
    blocked->MD5 = UESysUtil::GetMD5Str("new");
    EXPECT_FALSE(downloader->DownLoadSynchronous(blocked));
    // One request belongs to the download with the digest in capitals and one to this one. The
    // three failed moves all used the bytes of that single arrival.
    EXPECT_EQ(server.Requests("/a").size(), 2);
    EXPECT_EQ(log.Count("Cannot Move file from"), 3);
    // The single entry comes from the asynchronous call. The synchronous ones give their outcome
    // as a return value and do not use the callback.
    EXPECT_THAT(results, ElementsAre(false));

    // An item of no bytes is an empty file.
    const Ref<UEDownLoadParam> empty = MakeDownload("a", 1);
    empty->FilePathName = folders.DataPath("empty");
    // The server still sends three bytes for an item declared as 0, so the download is refused and
    // no file is left.
    empty->Bytes = 0;
    EXPECT_FALSE(downloader->DownLoadSynchronous(empty));
    EXPECT_FALSE(std::filesystem::exists(folders.DataPath("empty")));

    // A released record is as a new one, but for the tries it counted and its spare addresses.
    blocked->DefaultURL = "default";
    blocked->FileName = "in the way";
    blocked->TryCount = 2;
    blocked->SpareURL = {"spare"};
    blocked->Release();
    // Read field by field, the expected text has empty addresses and names, -1 for the tries, an
    // empty digest, and then the two values that stay: the count 2 and the spare address.
    EXPECT_EQ(fmt::format("{}|{}|{}|{}|{}|{}|{}|{}", blocked->URL, blocked->DefaultURL, blocked->FilePathName,
                          blocked->FileName, blocked->MaxTry, blocked->MD5, blocked->TryCount,
                          Text::Join(blocked->SpareURL, ",")),
              "||||-1||2|spare");
    EXPECT_FALSE(blocked->ResultCallBack);
}

TEST_F(DownloadTest, TheDevicePathChecksEachArrivalAndMakesOnlyItsTries) {
    const Ref<RecordingActivity> activity = RecordingActivity::Install();
    // Plays the device's part: the file appears under the temporary name first, then the
    // completion message is sent, and a few frames let it be handled. The other order would have
    // the download checked before its file is there.
    const auto arrive = [&](const std::string& contents) {
        folders.WriteData(UEHttpDownLoadMan::ASYNC_TEMPORARY_NAME, contents);
        Activity::Send("PlatformUtil", "DownloadCompleteCallBack", "1");
        RunFrames();
    };
    const Ref<UEDownLoadParam> download = MakeDownload("a", 2);
    download->MD5 = UESysUtil::GetMD5Str("new");
    downloader->Param(download);
    ASSERT_TRUE(downloader->StartIOSDownLoad());
    arrive("wrong");
    // One of two tries is used up, so the record is loading again and not yet in error. The second
    // wrong file ends it.
    EXPECT_EQ(download->LoadState, DOWN_LOAD_STATE::LOADING);
    EXPECT_FALSE(std::filesystem::exists(folders.DataPath("file")));
    arrive("wrong");
    EXPECT_EQ(download->LoadState, DOWN_LOAD_STATE::ERROR);
    EXPECT_EQ(log.Count("SDKMan.GetInstance().DownloadAsyn: "), 2);

    const Ref<UEDownLoadParam> again = MakeDownload("a", 1);
    again->MD5 = download->MD5;
    downloader->Param(again);
    ASSERT_TRUE(downloader->StartIOSDownLoad());
    arrive("new");
    EXPECT_EQ(again->LoadState, DOWN_LOAD_STATE::SUCCED);
    EXPECT_EQ(ReadFile(folders.DataPath("file")), "new");

    // Without tries none is made, and an answer for a record that is not loading is not taken.
    downloader->Param(MakeDownload("a", 0));
    EXPECT_FALSE(downloader->StartIOSDownLoad());
    downloader->Param(MakeDownload("a", 1));
    ASSERT_TRUE(downloader->StartIOSDownLoad());
    const Ref<UEDownLoadParam> idle = MakeDownload("a", 1);
    idle->FilePathName = folders.DataPath("idle");
    // Puts a record that was not started in place of the one that was. The late answer then finds
    // a state of NONE and has to leave the file alone.
    downloader->Param(idle);
    arrive("new");
    EXPECT_EQ(idle->LoadState, DOWN_LOAD_STATE::NONE);
    EXPECT_FALSE(std::filesystem::exists(folders.DataPath("idle")));
    EXPECT_EQ(log.Count("OnIOSDownLoaded LoadState: NONE maxtry: 1"), 1);
    // Two from the first record, one from the second and one from the last that was started. The
    // record without tries has added none.
    EXPECT_EQ(log.Count("SDKMan.GetInstance().DownloadAsyn: "), 4);
}

TEST_F(DownloadTest, TheGlobalListReleasesNeighboursThatEndInTheSameTick) {
    server.root.Write("a", "a");
    // Two calls with the same folder give two managers, and both stand in the global list.
    const Ref<UEHttpDownLoadMan> first = UEHttpAsyncDownLoadMan::GetGlobalAsyncDownLoadMan(folders.DataPath(""));
    const Ref<UEHttpDownLoadMan> second = UEHttpAsyncDownLoadMan::GetGlobalAsyncDownLoadMan(folders.DataPath(""));
    for (const Ref<UEHttpDownLoadMan>& each : {first, second}) {
        const Ref<UEDownLoadParam> download = MakeDownload("a", 1);
        download->FilePathName = folders.DataPath(each == first ? "1" : "2");
        each->DownLoadAsynchronous(download);
    }
    // Polled by hand, so that both end before the list's next tick.
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         results.size() < 2 && std::chrono::steady_clock::now() < deadline;) {
        first->Tick();
        second->Tick();
        std::this_thread::yield();
    }
    EXPECT_EQ(first->AsyncState(), ASYNC_DOWN_LOAD_STATE::LOADEND);
    EXPECT_EQ(second->AsyncState(), ASYNC_DOWN_LOAD_STATE::LOADEND);
    RunFrames(1);
    // Both have to go in the same frame: a list that skips the neighbour of a removed entry would
    // still hold one here.
    EXPECT_EQ(RUDavadoRoot::AysnDownLoadMan()->Count(), 0);
    EXPECT_EQ(first->AsyncState(), ASYNC_DOWN_LOAD_STATE::NONE);
    EXPECT_THAT(results, ElementsAre(true, true));
}

TEST_F(DownloadTest, ARequestsAnswerIsDeliveredOnce) {
    const auto request = New<UEHttpParam>();
    request->URL = server.Url("echo");
    request->IsAsync = true;
    int answers = 0;
    request->ResultCallBack = [&](int, const std::string&) { ++answers; };
    downloader->SendHttpRequest(request);
    ASSERT_TRUE(RunUntil([&] { return downloader->Tick(), answers > 0; }));
    // Two more ticks after the answer would deliver it again if the manager did not remember that
    // it had been handed over. The state stays at LOADEND and is not what stops it from the
    // outside.
    downloader->Tick();
    downloader->Tick();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(downloader->AsyncState(), ASYNC_DOWN_LOAD_STATE::LOADEND);
}

TEST_F(DownloadTest, AStoppedWorkerMovesNothing) {
    // A record that was never started has nothing to cancel.
    downloader->Param(MakeDownload("a", 1));
    EXPECT_FALSE(downloader->CancelCallBack(server.Url("a")));
    EXPECT_TRUE(results.empty());

    server.root.Write("a", "new");
    server.Hold("a");
    // Held at the server, so the worker is surely inside its transfer when the cancel comes.
    downloader->DownLoadAsynchronous(MakeDownload("a", -1));
    ASSERT_TRUE(RunUntil([&] { return !server.Requests().empty(); }));
    EXPECT_FALSE(downloader->CancelDownloadInAsynchronous(""));
    EXPECT_TRUE(downloader->CancelCallBack(server.Url("a")));
    // The answer is let through only after the cancel, so the worker may still receive a whole
    // file and must not move it into place.
    server.Hold();
    FrameLoop::Shutdown();
    // Exactly one failure: the cancel reports it, and the worker's own end adds no second result.
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_FALSE(std::filesystem::exists(folders.DataPath("file")));
    EXPECT_FALSE(std::filesystem::exists(folders.DataPath("tmpasyndownload")));
}

TEST_F(DownloadTest, TheLimitsReachBothClientsAndOutliveAStoppedWorker) {
    using std::chrono::steady_clock;
    server.root.Write("a", std::string(200, 'a'));
    // Each client exists once its kind of download has begun.
    ASSERT_TRUE(downloader->DownLoadSynchronous(MakeDownload("a", 1)));
    server.Hold("a");
    downloader->DownLoadAsynchronous(MakeDownload("a", 1));
    // The second request is the background one, which shows that its client exists and can take
    // the new limit.
    ASSERT_TRUE(RunUntil([&] { return server.Requests("a").size() == 2; }));
    // One KiB a second: 200 bytes take a fifth of a second.
    downloader->SetSpeedLimit(0, 1);
    // The worker is stopped in its transfer, and the client of the next one keeps the limit.
    const Ref<UEDownLoadParam> next = MakeDownload("a", 1);
    // Written by the download's worker and read by the test, hence atomic.
    std::atomic<steady_clock::time_point> done{};
    next->DownLoadCallBack = [&](DownloadArgs progress) {
        if (progress.state == WORK_STATE::DONE)
            done = steady_clock::now();
    };
    // Starting a second download on the same manager stops the first one, which is still held. The
    // list of results at the end has a single entry, so the stopped one does not report.
    downloader->DownLoadAsynchronous(next);
    ASSERT_TRUE(RunUntil([&] { return server.Requests("a").size() == 3; }));
    // Taken before the hold is lifted, so none of the transfer can fall outside the measured time.
    const steady_clock::time_point released = steady_clock::now();
    server.Hold();
    ASSERT_TRUE(downloader->DownLoadSynchronous(MakeDownload("a", 1)));
    // 200 bytes at 1024 a second take about 195 ms; the bound of 150 leaves room for timing.
    EXPECT_GE(steady_clock::now() - released, std::chrono::milliseconds(150));
    ASSERT_TRUE(RunUntil([&] { return downloader->Tick(), !results.empty(); }));
    EXPECT_GE(done.load() - released, std::chrono::milliseconds(150));
    EXPECT_THAT(results, ElementsAre(true));
}

TEST_F(DownloadTest, ScriptDownloadsAtOnceEachGetTheirOwnBytes) {
    // Each file is filled with its own letter, so bytes that end up in the wrong download show in
    // the comparison.
    server.root.Write("a.big", std::string(3000000, 'a'));
    server.root.Write("b.big", std::string(3000000, 'b'));
    // Neither answer starts before both requests are in, which makes the two downloads overlap for
    // certain.
    server.Hold(".big");
    ScriptFixture lua;
    lua.Set("url", server.Url());
    lua.Set("folder", folders.DataPath(""));
    ASSERT_TRUE(lua.Run(R"lua(
        tool, calls = UE.Update.UELuaDownLoad.New(), 0
        for _, name in ipairs{'a.big', 'b.big'} do
            assert(not tool:DownLoadASynchronous(url .. name, folder .. name, 1, function(ok) calls = calls + (ok and 1 or 9) end))
        end)lua"));
    ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 2; }));
    server.Hold();
    ASSERT_TRUE(RunUntil([] { return RUDavadoRoot::AysnDownLoadMan()->Count() == 0; }));
    // A success adds 1 and a failure 9, so 2 can only mean two successful callbacks.
    EXPECT_EQ(lua.Eval<int>("calls"), 2);
    // Compared inside EXPECT_TRUE so that a failure does not print three million characters.
    for (const char* name : {"a.big", "b.big"})
        EXPECT_TRUE(ReadFile(folders.DataPath(name)) == ReadFile(server.root.Path(name))) << name;
}

TEST_F(DownloadTest, AScriptDownloadInTheBackgroundMakesFiveTriesWhateverItAsks) {
    struct ShortPause {
        ShortPause() { UEHttpDownLoadMan::retryPause = 1; }
        ~ShortPause() { UEHttpDownLoadMan::retryPause = UEHttpDownLoadMan::NEXT_TRY_SLEEP_CNT; }
    } shortPause;
    ScriptFixture lua;
    lua.Set("url", server.Url());
    lua.Set("folder", folders.DataPath(""));
    // The script asks for a single try, but the background download makes five. The call with two
    // empty lists fails without a request, which is why the total stays at five as well.
    ASSERT_TRUE(lua.Run(R"lua(
        tool = UE.Update.UELuaDownLoad.New()
        assert(not tool:DownLoadSynchronous({}, {}, 1))
        assert(not tool:DownLoadASynchronous(url .. 'missing', folder .. 'm', 1, function(ok) answer = ok end)))lua"));
    ASSERT_TRUE(RunUntil([&] { return !lua.Eval<bool>("answer == nil"); }));
    EXPECT_FALSE(lua.Eval<bool>("answer"));
    EXPECT_EQ(server.Requests("missing").size(), 5);
    EXPECT_EQ(server.Requests().size(), 5);
}

TEST_F(DownloadTest, ScriptsSendRequestsAndFetchLists) {
    // An asset that exists but has no text. For the script it is nil like a missing one, but it is
    // not reported in the log.
    AddContent("Empty/Text.txt", "");
    server.root.Write("picture", ReadFile(SourcePath("content/Assets/Resources/Update/Notice.png")));
    ScriptFixture lua;
    lua.Set("url", server.Url());
    lua.Set("folder", UELuaDownLoad::LOCAL_TEXTURE_DIRECTORY());
    // Walks through the tool in one script. A list with one missing file fails as a whole, though
    // the picture beside it is stored and can be loaded. Lists of different lengths fail. A
    // background download has no image to load right after the call. The two requests sent at once
    // are checked on the next line, so their callback runs before SendHttpRequest returns.
    ASSERT_TRUE(lua.Run(R"lua(
        tool = UE.Update.UELuaDownLoad.New()
        assert(not tool:DownLoadSynchronous({url .. 'missing', url .. 'picture'}, {folder .. 'x', folder .. 'p.png'}, 1))
        assert(not tool:DownLoadSynchronous({url .. 'picture', url .. 'picture'}, {folder .. 'q.png'}, 1))
        assert(tool:GetLoadLocalImage('p.png').Width == 900 and tool:GetLoadLocalImage('x') == nil)
        assert(tool:DownLoadSynchronous(url .. 'picture', folder .. 'r.png', 1) and tool:GetLoadLocalImage('r.png'))
        assert(not tool:DownLoadASynchronous(url .. 'picture', folder .. 's.png', 5) and not tool:GetLoadLocalImage('s.png'))
        tool:ReleaseDownLoad()
        local Tool = UE.Update.UELuaDownLoad
        assert(Tool.LoadFromResources('Update/Language/UpdateText') and Tool.LoadFromResources('no/such') == nil)
        assert(Tool.LoadFromResources('Empty/Text') == nil)
        -- The second of two tries goes to the built-in server list host.
        local U = UE.Update.UEUpdateUtil
        assert(not tool:DownLoadSynchronous(U.GetNoticeAndServerListAddress(false) .. 'n', folder .. 'n', 2))
        assert(Tool.LoadFromStreamingAssets('no such') == '')

        local function Keep(code, text) answer = code .. ' ' .. text end
        tool:SendHttpRequest(url .. 'echo', 'a=1', false, false, Keep)
        assert(answer == '200 POST a=1', answer)
        tool:SendHttpRequest('file:///etc/passwd', '', true, false, Keep)
        assert(answer == '0 ', answer))lua"));
    EXPECT_FALSE(RUDavadoRoot::AysnDownLoadMan());
    EXPECT_EQ(log.Count("UELuaDownLoad.LoadFromResources error: cant load from resources no/such"), 1);
    EXPECT_EQ(log.Count("cant load from resources Empty/Text"), 0);
    // The script passed the address for `false`, but the second try is logged with the one for
    // `true`: the last try has gone over to the built-in host.
    EXPECT_EQ(log.Count("DownLoadSynchronous file error of path: " + UEUpdateUtil::GetNoticeAndServerListAddress(true) +
                        "n maxtry: 2 this try: 2"),
              1);
    EXPECT_EQ(log.Count("LoadFromStreamingAssets error no file : "), 1);
    {
        // A second capture that hides the fixture's log by its name, so the count covers only what
        // this block writes.
        const LogCapture log;
        ASSERT_TRUE(
            lua.Run("answer = nil tool:SendHttpRequest('', '', true, false, function() answer = 'called' end)"));
        EXPECT_EQ(log.Count("WebClientHttproc mHttpParam is null: "), 1);
        EXPECT_TRUE(lua.Eval<bool>("answer == nil"));
    }

    // The callback releases the very list that is delivering it. The list has to get through that,
    // and is gone when the answer has arrived.
    ASSERT_TRUE(lua.Run("tool:SendHttpRequest(url .. 'echo', '', true, true, function(code, text) "
                        "tool:ReleaseAysnDownLoad() answer = text end)"));
    EXPECT_TRUE(RunUntil([&] { return lua.Eval<std::string>("answer") == "GET "; }));
    EXPECT_FALSE(RUDavadoRoot::AysnDownLoadMan());
}

/// Gzip of `size` zero bytes: a small answer that the client unpacks into a large one.
std::string PackedZeros(size_t size) {
    const std::string zeros(size, '\0');
    // compressBound allows for the shorter zlib wrapper. The spare 64 bytes make room for gzip's
    // longer header and trailer, so that one call of deflate can finish the whole stream.
    std::string packed(compressBound(static_cast<uLong>(size)) + 64, '\0');
    z_stream stream{};
    // 15 is zlib's largest window, and adding 16 makes it write a gzip wrapper instead of its own.
    constexpr int kGzipWindow = 15 + 16;
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case, so it is cut to the bytes really written. That has
    // to come before deflateEnd, while the stream's counters still hold.
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

/// Answers "/endless" without end, "/announced" with a length of 100 GB, "/packed" with 1 MiB of zeros in a gzip of
/// about 1 KiB, and "/fits" with `fitting` bytes. Answers how many times the client has stopped taking an answer: a
/// count shared with the server, which may still answer after the test has returned.
std::shared_ptr<std::atomic<int>> ServeAnswersWithoutBound(WebServer& server, size_t fitting) {
    // Held by the handler and by the caller together, so the counter lives until the last of them
    // has let go.
    const auto closed = std::make_shared<std::atomic<int>>(0);
    server.Intercept(
        [closed, fitting, packed = PackedZeros(1 << 20)](const httplib::Request& request, httplib::Response& response) {
            const auto endless = [closed](size_t, httplib::DataSink& sink) {
                const std::string piece(16 << 10, 'x');
                // The write fails once the client has closed the connection. That refusal is
                // counted and also ends the transfer.
                const bool taken = sink.write(piece.data(), piece.size());
                *closed += taken ? 0 : 1;
                return taken;
            };
            // The paths reach the limit in different ways. "/endless" has no length, so the bytes
            // have to be counted. "/announced" declares 100 << 30 of them in its header. "/packed"
            // is small on the wire and grows past the limit only when unpacked.
            if (request.path == "/endless")
                response.set_chunked_content_provider("text/plain", endless);
            else if (request.path == "/announced")
                response.set_content_provider(
                    size_t{100} << 30, "text/plain",
                    [endless](size_t offset, size_t, httplib::DataSink& sink) { return endless(offset, sink); });
            else if (request.path == "/packed") {
                response.set_header("Content-Encoding", "gzip");
                response.set_content(packed, "text/plain");
            } else if (request.path == "/fits")
                response.set_content(std::string(fitting, 'y'), "text/plain");
            else
                return false;
            return true;
        });
    return closed;
}

TEST_F(DownloadTest, AScriptsRequestWhoseAnswerPassesTheLimitFailsAsARequestThatThrew) {
    // 61440 bytes, just below the limit of 65536 that the script sets, so this answer has to
    // arrive whole.
    const auto closed = ServeAnswersWithoutBound(server, 60 << 10);
    ScriptFixture lua;
    lua.Set("url", server.Url());
    // Checks the default limit first and then lowers it before any request is sent. The callbacks
    // keep the code and the length of the text, so a failed request reads "-1 0". The last request
    // runs at once and is therefore checked in the same script.
    ASSERT_TRUE(lua.Run(R"lua(
        assert(UEPlatform.Platform.RequestBytesLimit == 16 * 1024 * 1024)
        UEPlatform.Platform.RequestBytesLimit = 64 * 1024
        tool, answers = UE.Update.UELuaDownLoad.New(), {}
        local function Keep(path) return function(code, text) answers[path] = code .. ' ' .. #text end end
        for _, path in ipairs{'endless', 'announced', 'packed', 'fits'} do
            tool:SendHttpRequest(url .. path, '', true, true, Keep(path))
        end
        tool:SendHttpRequest(url .. 'endless', 'a=1', false, false, Keep('at once'))
        assert(answers['at once'] == '-1 0', answers['at once']))lua"));
    ASSERT_TRUE(RunUntil([&] {
        return lua.Eval<bool>("answers.fits and answers.packed and answers.announced "
                              "and answers.endless ~= nil");
    }));
    EXPECT_EQ(lua.Eval<std::string>("answers.endless .. ', ' .. answers.announced .. ', ' .. answers.packed .. ', ' .. "
                                    "answers.fits"),
              "-1 0, -1 0, -1 0, 200 61440");
    // Three of the background requests and the one sent at once; "fits" adds none.
    EXPECT_EQ(log.Count("WebClientHttproc error: "), 4);
    EXPECT_EQ(log.Count("answers more than a request takes (65536 bytes, RequestBytesLimit)"), 4);
    // The endless answers end because the client hung up, not because the server gave out.
    EXPECT_TRUE(RunUntil([&] { return *closed == 3; }));
}

TEST_F(DownloadTest, AScriptsDownloadThatPassesTheLimitFailsEachTryAndLeavesNothingOnTheDisk) {
    ServeAnswersWithoutBound(server, 60 << 10);
    ScriptFixture lua;
    lua.Set("url", server.Url());
    lua.Set("folder", folders.DataPath(""));
    // The background downloads ask for one try and get five, while the one made at once keeps the
    // two that it asks for. The counts below follow from that.
    ASSERT_TRUE(lua.Run(R"lua(
        assert(UEPlatform.Platform.DownloadBytesLimit == 256 * 1024 * 1024)
        UEPlatform.Platform.DownloadBytesLimit = 64 * 1024
        tool, answers = UE.Update.UELuaDownLoad.New(), {}
        for _, path in ipairs{'endless', 'announced', 'fits'} do
            tool:DownLoadASynchronous(url .. path, folder .. path, 1, function(ok) answers[path] = ok end)
        end
        answers['at once'] = tool:DownLoadSynchronous(url .. 'endless', folder .. 'at once', 2))lua"));
    ASSERT_TRUE(RunUntil([&] { return RUDavadoRoot::AysnDownLoadMan()->Count() == 0; }));
    EXPECT_EQ(lua.Eval<std::string>("tostring(answers.endless) .. ' ' .. tostring(answers.announced) .. ' ' .. "
                                    "tostring(answers['at once']) .. ' ' .. tostring(answers.fits)"),
              "false false false true");
    EXPECT_EQ(server.Requests("endless").size(), 5 + 2);
    EXPECT_EQ(server.Requests("announced").size(), 5);
    // Five tries each for the endless and the announced file in the background, and two for the
    // endless one at once: every try is cut off and logged by itself.
    EXPECT_EQ(log.Count("is longer than a script's download takes (65536 bytes, DownloadBytesLimit)"), 5 + 5 + 2);
    EXPECT_EQ(ReadFile(folders.DataPath("fits")), std::string(60 << 10, 'y'));
    std::vector<std::string> left;
    // Looks at the whole data folder and not only at the destinations, so a temporary file left by
    // a failed try would be found too. Log files are not counted.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.DataPath(""))) {
        const std::string path = std::filesystem::relative(entry.path(), folders.DataPath("")).string();
        if (entry.is_regular_file() && !path.starts_with("UELog"))
            left.push_back(path);
    }
    EXPECT_THAT(left, ElementsAre("fits"));
}

TEST_F(DownloadTest, TheHostsWebRequestsFillTheRecord) {
    const auto request = New<UEHttpParam>();
    request->URL = server.Url("echo");
    request->URLParam = "a=1";
    KelvoHttpProc::GetInstance()->OpenReadWithKelvoHttpPost(request);
    // The request runs by itself, and the flag on the record tells that the result has been filled
    // in.
    ASSERT_TRUE(RunUntil([&] { return request->IsNeedCallBack; }));
    EXPECT_EQ(request->ResultStr, "POST a=1");

    const auto missing = New<UEHttpParam>();
    missing->URL = server.Url("missing");
    // Put there beforehand: if the failed request did not clear the text, a caller would take the
    // old one for an answer.
    missing->ResultStr = "left over";
    KelvoHttpProc::GetInstance()->OpenReadWithKelvoHttpGet(missing);
    ASSERT_TRUE(RunUntil([&] { return missing->IsNeedCallBack; }));
    EXPECT_EQ(missing->ResultCode, 404);
    EXPECT_EQ(missing->ResultStr, "");

    // An error page's text is no answer.
    server.Intercept([](const httplib::Request& request, httplib::Response& response) {
        response.status = 503;
        response.body = "come back later";
        return true;
    });
    const auto refused = New<UEHttpParam>();
    refused->URL = server.Url("busy");
    KelvoHttpProc::GetInstance()->OpenReadWithKelvoHttpGet(refused);
    ASSERT_TRUE(RunUntil([&] { return refused->IsNeedCallBack; }));
    EXPECT_EQ(refused->ResultCode, 503);
    EXPECT_EQ(refused->ResultStr, "");

    // Nor is the part of an answer that broke off.
    server.Intercept([](const httplib::Request&, httplib::Response& response) {
        // Promises ten bytes, sends two and gives up, so the connection breaks in the middle of
        // the body.
        response.set_content_provider(10, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("ab", 2);
            return false;
        });
        return true;
    });
    const auto broken = New<UEHttpParam>();
    broken->URL = server.Url("broken");
    KelvoHttpProc::GetInstance()->OpenReadWithKelvoHttpGet(broken);
    ASSERT_TRUE(RunUntil([&] { return broken->IsNeedCallBack; }));
    EXPECT_EQ(broken->ResultStr, "");
    server.Intercept({});

    // Entering a level in Single mode would normally take the scene's objects along. The handle
    // shows that this one stays until it is destroyed explicitly.
    const Handle<KelvoHttpProc> first = KelvoHttpProc::GetInstance();
    Level::Enter("next", {}, LevelLoadMode::Single);
    ASSERT_TRUE(first);
    KelvoHttpProc::DestoryInstance();
    EXPECT_FALSE(first);
    EXPECT_FALSE(SceneObject::Find("KelvoHttpProc"));
    EXPECT_TRUE(KelvoHttpProc::GetInstance());
}

TEST_F(DownloadTest, TheEngineDownloadEndsOnceAlsoOnAFailedStatusAndReportsOnlyChangedProgress) {
    const auto fresh = New<UEHttpDownloadParam>();
    EXPECT_EQ(fresh->ResponseCode, -1);
    EXPECT_EQ(fresh->Timeout, 30000);
    const auto used = New<UEHttpDownloadParam>();
    // Every field is changed first, so that Reset has something to undo in each.
    used->URL = "http://127.0.0.1/used";
    used->LocalPath = "used";
    used->ResponseCode = 200;
    used->Timeout = 5;
    used->Reset();
    EXPECT_EQ(fmt::format("{}|{}|{}|{}", used->URL, used->LocalPath, used->ResponseCode, used->Timeout), "||-1|30000");

    server.root.Write("big", std::string(3000000, 'x'));
    std::map<std::string, std::vector<float>> progress;
    std::vector<std::string> ends;
    const UEHttpDownloadParam::Callback onProgress = [&](const Ref<UEHttpDownloadParam>& param) {
        // Kept per address, so that the downloads running side by side do not mix and the values
        // of each can be compared in order.
        progress[param->URL].push_back(param->Progress());
    };
    const UEHttpDownloadParam::Callback onFinish = [&](const Ref<UEHttpDownloadParam>& param) {
        ends.push_back(
            fmt::format("{} {} {}", param->URL.substr(param->URL.rfind('/')), param->ResponseCode, param->Progress()));
    };
    // An object of its name is taken for it.
    const Handle<SceneObject> named = UEGameObjectUtil::NewGameObject("KelvoHttpDownload");
    const Handle<KelvoHttpDownload> engine = KelvoHttpDownload::Instance();
    EXPECT_EQ(engine->GetSceneObject(), named);
    // Neither of these two starts, one for want of an address and one for want of a path. Only
    // three ends are awaited below, and these calls must not add any.
    engine->StartDownLoad("", folders.DataPath("none"), onProgress, onFinish);
    engine->StartDownLoad(server.Url("nowhere"), "", onProgress, onFinish);
    server.Intercept([](const httplib::Request& request, httplib::Response& response) {
        if (request.path != "/broken")
            return false;
        response.set_content_provider(10, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("ab", 2);
            return false;
        });
        return true;
    });
    for (const char* name : {"big", "missing", "broken"})
        engine->StartDownLoad(server.Url(name), folders.DataPath(name), onProgress, onFinish);
    ASSERT_TRUE(RunUntil([&] { return ends.size() == 3; }));
    // Time for an end that is reported twice to show itself before the list is compared.
    RunFrames(3);

    // A body that broke off is no success, whatever its status said.
    EXPECT_THAT(ends, testing::UnorderedElementsAre("/big 200 1", "/missing 404 1", "/broken 0 1"));
    EXPECT_EQ(ReadFile(folders.DataPath("big")), ReadFile(server.root.Path("big")));
    EXPECT_FALSE(std::filesystem::exists(folders.DataPath("none")));
    EXPECT_EQ(progress.count(""), 0);
    EXPECT_TRUE(progress.contains(server.Url("big")));
    for (const auto& [url, values] : progress) {
        // Compares each value with the one before it, as a callback in a frame without new bytes
        // would repeat the last number.
        for (size_t i = 1; i < values.size(); ++i)
            EXPECT_NE(values[i], values[i - 1]) << url;
    }
    // It outlives a level. A release takes the behaviour off its object, which takes the next one.
    Level::Enter("next", {}, LevelLoadMode::Single);
    EXPECT_EQ(KelvoHttpDownload::Instance(), engine);
    engine->Release();
    // Removal takes effect as the frame runs, so the handle is checked only afterwards.
    RunFrames(1);
    EXPECT_FALSE(engine);
    const Handle<KelvoHttpDownload> next = KelvoHttpDownload::Instance();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetSceneObject(), named);

    // The end reports the whole also when no frame looked at the progress, and lets the record go.
    ends.clear();
    Weak<UEHttpDownloadParam> quiet;
    // A disabled behaviour gets no frame updates, so the final progress has to come from the end
    // of the download itself.
    next->Enabled(false);
    next->StartDownLoad(server.Url("big"), folders.DataPath("quiet"), onProgress,
                        [&](const Ref<UEHttpDownloadParam>& param) {
                            quiet = param;
                            onFinish(param);
                        });
    ASSERT_TRUE(RunUntil([&] { return ends.size() == 1; }));
    RunFrames(1);
    EXPECT_EQ(ends[0], "/big 200 1");
    // The callback kept only a weak reference. That it no longer locks shows that the downloader
    // has dropped its own as well.
    EXPECT_FALSE(quiet.Lock());
}

TEST_F(DownloadTest, ThePlainClientFollowsTheStatusTheCookiesAndTheCancelFlag) {
    // Each path shows one behaviour: cookies, the parts of a form, a status of 299, a redirect,
    // and a chunked body that gives no length.
    server.Intercept([](const httplib::Request& request, httplib::Response& response) {
        if (request.path == "/first" || request.path == "/second") {
            response.set_header("Set-Cookie", request.path == "/first" ? "a=1" : "b=2; Path=/; HttpOnly");
            return true;
        }
        if (request.path == "/form") {
            response.body = request.get_header_value("Content-Type") + "|" + request.get_header_value("Connection");
            for (const auto& [name, part] : request.files)
                response.body += fmt::format("|{} {} {} {}", name, part.filename, part.content_type, part.content);
            return true;
        }
        if (request.path == "/edge") {
            response.status = 299;
            response.body = "edge";
            return true;
        }
        if (request.path == "/moved") {
            response.status = 302;
            response.set_header("Location", "/first");
            response.body = "elsewhere";
            return true;
        }
        if (request.path == "/unsized") {
            response.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset < 3)
                    return sink.write("abc", 3);
                sink.done();
                return true;
            });
            return true;
        }
        return false;
    });
    const auto client = New<WebClient>();
    std::vector<DownloadArgs> records;
    const DownloadCallBack note = [&](DownloadArgs progress) { records.push_back(progress); };
    const std::string file = folders.WriteData("file", "old");

    EXPECT_FALSE(client->DownloadFile(server.Url("missing"), file, note));
    // The redirect is not followed: a 302 counts as a failure like the 404, and "/first" is not
    // asked for.
    EXPECT_FALSE(client->DownloadFile(server.Url("moved"), file, note));
    EXPECT_TRUE(records.empty());
    // The destination held "old" before. A failed status stores no text in it, but the file has
    // been emptied, so a caller that needs the old contents has to download to another name.
    EXPECT_EQ(ReadFile(file), "");

    ASSERT_TRUE(client->DownloadFile(server.Url("first"), file, note));
    ASSERT_TRUE(client->DownloadFile(server.Url("second"), file, note));
    EXPECT_EQ(client->Cookie(), "a=1;b=2;");
    ASSERT_TRUE(client->DownloadFile(server.Url("unsized"), file, note));
    EXPECT_THAT(client->StrRequestHeaders(), testing::HasSubstr("\r\nCookie:a=1;b=2;\r\n\r\n"));
    EXPECT_EQ(ReadFile(file), "abc");
    // Without a length the total is -1 and the progress negative, so neither may be used as a
    // fraction. Records of the start and the end carry zeros throughout.
    for (const DownloadArgs& record : records) {
        if (record.state == WORK_STATE::WORKING)
            EXPECT_TRUE(record.totalBytes == -1 && record.ReceiveProgress < 0) << record.receivedBytes;
        else
            EXPECT_TRUE(record.totalBytes == 0 && record.receivedBytes == 0 && record.error == ERROR_CODE::ERR_OK);
    }
    EXPECT_EQ(records.back().receivedBytes, 0);
    // The last record but one is the final piece, with all three bytes; the last one marks the end
    // and has no count.
    EXPECT_EQ(records.end()[-2].receivedBytes, 3);

    // The top of the two-hundreds is still a success.
    ASSERT_TRUE(client->DownloadFile(server.Url("edge"), file, note));
    EXPECT_EQ(client->StatusCode(), 299);
    EXPECT_EQ(ReadFile(file), "edge");

    // In the echoed form the plain field has neither file name nor type, hence the three spaces
    // after "a".
    EXPECT_EQ(client->UploadFile(server.Url("form"), "a=1", "photo=" + folders.WriteData("me.jpg", "pixels"), {}),
              "multipart/form-data; boundary=--TOLVRAN--|Keep-Alive|a   1|photo me.jpg image/jpeg pixels");
    // Neither a form field nor a file is given, so there is nothing to send and the call throws.
    EXPECT_THROW(client->UploadFile(server.Url("form"), ""), Error);

    records.clear();
    client->Release();
    EXPECT_FALSE(client->DownloadFile(server.Url("first"), file, note));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].state, WORK_STATE::START);
    EXPECT_EQ(records[1].state, WORK_STATE::CANCELED);
    EXPECT_EQ(log.Count("iscancel for save data"), 1);

    // Releasing a paused client lets go of the pause too, so once started again it sends at once.
    client->Pause(true);
    client->Release();
    client->Start();
    const std::string photo = "photo=" + folders.WriteData("me.jpg", "pixels");
    // Runs on another thread so that an upload stuck in the pause cannot hang the test. After
    // twenty seconds the pause is lifted by hand, which lets get() below return.
    auto upload = std::async(std::launch::async, [&] { return client->UploadFile(server.Url("form"), photo); });
    if (upload.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        client->Pause(false);
        ADD_FAILURE() << "the upload is still held back";
    }
    EXPECT_THAT(upload.get(), testing::HasSubstr("|photo me.jpg image/jpeg pixels"));
}

/// A loopback server for a single request: it keeps what the request sent, header and body, answers `answer` and
/// closes the connection.
class OneRequestServer {
public:
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor has returned. Port 0 has the system choose a free one, and getsockname then
    // tells which.
    explicit OneRequestServer(std::string answer) {
        sockaddr_in place{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof place;
        if (bind(listener, reinterpret_cast<sockaddr*>(&place), length) != 0 || listen(listener, 1) != 0)
            throw std::runtime_error("The loopback server cannot listen.");
        getsockname(listener, reinterpret_cast<sockaddr*>(&place), &length);
        port = ntohs(place.sin_port);
        thread = std::thread([this, answer = std::move(answer)] {
            const int connection = accept(listener, nullptr, nullptr);
            char piece[4096];
            // Reads until the request is complete, since the client keeps the connection open for
            // the answer and recv would otherwise wait for bytes that do not come.
            for (ssize_t count; !IsWhole() && (count = recv(connection, piece, sizeof piece, 0)) > 0;)
                received.append(piece, static_cast<size_t>(count));
            // MSG_NOSIGNAL turns a write to a closed connection into an error; without it the
            // signal would end the whole test program.
            send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(connection);
        });
    }
    ~OneRequestServer() {
        // Wakes the thread if no client ever connected and it still waits in accept, so that the
        // join can return. The socket is closed only after that, when nobody uses it any more.
        shutdown(listener, SHUT_RDWR);
        if (thread.joinable())
            thread.join();
        close(listener);
    }

    std::string Url() const { return fmt::format("http://127.0.0.1:{}/up", port); }
    /// Waits for the request to end.
    std::string Request() {
        // To be called once, as a thread cannot be joined twice. The join also makes it right to
        // read `received` without a lock, since the writer has ended.
        thread.join();
        return received;
    }

private:
    /// Whether the header and as many bytes as it declares have arrived.
    bool IsWhole() const {
        const size_t end = received.find("\r\n\r\n");
        if (end == std::string::npos)
            return false;
        const size_t field = received.find("\r\nContent-Length:");
        // Without the field `field` is npos, which is not below `end`, so the length is 0. The
        // same test ignores such a line inside the body. 17 is the length of the searched text,
        // and stoul skips the space before the number.
        const size_t length = field < end ? std::stoul(received.substr(field + 17)) : 0;
        return received.size() >= end + 4 + length;
    }

    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    std::string received;
    std::thread thread;
};

TEST_F(DownloadTest, AnUploadSendsItsPartsInOrderAndReportsEachChunk) {
    OneRequestServer receiver("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nseen");
    const std::string pixels(25000, 'p');
    const std::string photo = folders.WriteData("me.jpg", pixels);
    const auto client = New<WebClient>();
    // Ten chunks a second: each chunk after the first waits about a tenth of a second.
    client->MaxUploadSpeed(WebClient::SEND_BUFFER_SIZE * 10);
    std::vector<std::pair<UploadArgs, std::chrono::steady_clock::duration>> records;
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(client->UploadFile(receiver.Url(), "a=1&b=2", "photo=" + photo,
                                 [&](UploadArgs progress) {
                                     records.emplace_back(progress, std::chrono::steady_clock::now() - begun);
                                 }),
              "seen");
    const std::string request = receiver.Request();
    // The body begins after the blank line, which is four characters with its line ends.
    const std::string body = request.substr(request.find("\r\n\r\n") + 4);
    // The declared boundary is "--TOLVRAN--". Each part starts with two more dashes before it, and
    // the end of the form has another two behind it.
    EXPECT_EQ(body, "----TOLVRAN--\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n"
                    "----TOLVRAN--\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\n2\r\n"
                    "----TOLVRAN--\r\nContent-Disposition: form-data; name=\"photo\"; filename=\"me.jpg\"\r\n"
                    "Content-Type: image/jpeg\r\n\r\n" +
                        pixels + "\r\n----TOLVRAN----\r\n");

    // A start, three chunks for a body of a little over 25000 bytes, and the end.
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(records.front().first.state, WORK_STATE::START);
    EXPECT_EQ(records.back().first.state, WORK_STATE::DONE);
    const auto total = static_cast<int64_t>(body.size());
    for (size_t i = 1; i < 4; ++i) {
        const auto& [record, when] = records[i];
        EXPECT_EQ(record.state, WORK_STATE::WORKING);
        EXPECT_EQ(record.totalBytes, total);
        // The bytes sent grow by one full buffer per record; the third is cut to the total because
        // the last chunk is not full.
        EXPECT_EQ(record.sentBytes, std::min<int64_t>(total, i * WebClient::SEND_BUFFER_SIZE));
        EXPECT_DOUBLE_EQ(record.sendProgress, static_cast<double>(record.sentBytes) / static_cast<double>(total));
        // Under a second the bytes are divided by one.
        if (when < std::chrono::seconds(1))
            EXPECT_DOUBLE_EQ(record.sendSpeed, static_cast<double>(record.sentBytes)) << i;
    }
}

TEST_F(DownloadTest, AnAddressInCapitalsIsStillSecureAndARefusedConnectionIsLogged) {
    const auto client = New<WebClient>();
    std::vector<DownloadArgs> records;
    const DownloadCallBack note = [&](DownloadArgs progress) { records.push_back(progress); };
    std::string address = server.Url("a");
    server.root.Write("a", "clear");
    // The scheme is recognised in any case. Were it taken for a plain one, the server would have
    // logged a request.
    EXPECT_FALSE(client->DownloadFile("HTTPS" + address.substr(4), folders.DataPath("file"), note));
    EXPECT_TRUE(server.Requests().empty());
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().state, WORK_STATE::NET_ERROR);

    {
        // Exists only to be given a port. When the block ends nobody listens there, so a
        // connection is refused at once.
        const WebServer closed;
        address = closed.Url("a");
    }
    records.clear();
    EXPECT_FALSE(client->DownloadFile(address, folders.DataPath("file"), note));
    // Unlike the failed secure connection above, a refused plain one is told only by the return
    // value and the log.
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(log.Count("download url Socketexception ip and domain name is :  " + address + "  127.0.0.1"), 1);
    EXPECT_EQ(log.Count("DownloadFile: senddata "), 1);
    // A form that could not be sent leaves no length behind, for which the next request's server would wait.
    EXPECT_EQ(client->OpenRead(address, "a=1"), "");
    // The same client goes on with the next request, so anything left over from the failed form
    // would show in its header.
    EXPECT_EQ(client->OpenRead(server.Url("a")), "clear");
    EXPECT_THAT(client->StrRequestHeaders(), testing::Not(testing::HasSubstr("Content-")));

    // A server that takes the request and closes without a word denies it.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in place{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof place;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&place), length), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&place), &length);
    // Takes the request in before it closes, so the client has sent successfully and fails only
    // while it waits for the answer.
    std::thread silent([listener] {
        const int connection = accept(listener, nullptr, nullptr);
        char request[4096];
        recv(connection, request, sizeof request, 0);
        close(connection);
    });
    records.clear();
    EXPECT_FALSE(client->DownloadFile(fmt::format("http://127.0.0.1:{}/a", ntohs(place.sin_port)),
                                      folders.DataPath("file"), note));
    silent.join();
    close(listener);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().state, WORK_STATE::NET_ERROR);
    EXPECT_EQ(records.back().error, ERROR_CODE::ERR_REQ_DENIED);
}

TEST_F(DownloadTest, TheSpeedLimitWaitsAfterEachChunk) {
    // Rows of bytes a second, bytes in the chunk and the wait in milliseconds. The wait is the
    // chunk's time plus one percent: 2048 bytes at 20480 take 100 ms, so 101, and at 6144 they
    // take 333, so 337. It stops growing at one second, which gives 1010 for both 1024 and 2048. A
    // limit or chunk of 0, or a negative limit, waits not at all.
    const std::tuple<int, int, int> cases[] = {
        {0, 2048, 0},       {-5, 2048, 0},      {1024, 0, 0},      {1024, 2048, 1010},
        {2048, 2048, 1010}, {20480, 2048, 101}, {6144, 2048, 337}, {1 << 30, 1, 0},
    };
    for (const auto& [limit, chunk, milliseconds] : cases)
        EXPECT_EQ(WebClient::CalcSleepTime(limit, chunk), milliseconds) << limit << " " << chunk;

    const auto client = New<WebClient>();
    client->MaxUploadSpeed(300);
    client->MaxDownloadSpeed(400);
    EXPECT_EQ(fmt::format("{} {}", client->MaxUploadSpeed(), client->MaxDownloadSpeed()), "300 400");
    // In KiB a second.
    client->SetSpeedLimit(3, 4);
    EXPECT_EQ(fmt::format("{} {}", client->MaxUploadSpeed(), client->MaxDownloadSpeed()), "3072 4096");

    // A download waits by its own limit: at two bytes a second, the one byte of this file is followed by half a second.
    server.root.Write("one", "1");
    client->MaxDownloadSpeed(2);
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_TRUE(client->DownloadFile(server.Url("one"), folders.DataPath("one")));
    // Half a second plus the one percent.
    EXPECT_GE(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(505));

    // At one byte a second it would wait a second, which a cancel ends.
    client->MaxDownloadSpeed(1);
    std::promise<void> arrived;
    std::thread canceller([&, arrival = arrived.get_future()] {
        // The wait is bounded, so that the thread ends and can be joined even if no piece ever
        // arrives.
        arrival.wait_for(std::chrono::seconds(20));
        client->Release();
    });
    std::vector<WORK_STATE> states;
    const bool stored = client->DownloadFile(server.Url("one"), folders.DataPath("one"), [&](DownloadArgs progress) {
        states.push_back(progress.state);
        if (progress.state == WORK_STATE::WORKING)
            arrived.set_value();
    });
    canceller.join();
    EXPECT_FALSE(stored);
    // The whole file had arrived when the cancel came, and the download still counts as not
    // stored.
    EXPECT_THAT(states, ElementsAre(WORK_STATE::START, WORK_STATE::WORKING, WORK_STATE::CANCELED));
}

TEST_F(DownloadTest, TheSecureClientTreatsAFailedStatusAsAnErrorAndLogsACancel) {
    WebServer secure(WebServer::Scheme::Https);
    secure.root.Write("a", "secret");
    // OpenSSL reads this variable for the certificates it accepts, so it has to be set before the
    // first secure request. It is removed at the end so that later tests do not inherit it.
    setenv("SSL_CERT_FILE", secure.CertificatePath().c_str(), 1);
    const auto client = New<WebClient>();
    std::vector<DownloadArgs> records;
    const DownloadCallBack note = [&](DownloadArgs progress) { records.push_back(progress); };
    const std::string file = folders.DataPath("file");

    // Each record tells the bytes of its own piece, of all so far, their part of the whole and how fast they came.
    secure.root.Write("big", std::string(3000000, 'b'));
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_TRUE(client->DownloadFile(secure.Url("big"), file, note));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    int64_t pieces = 0;
    for (const DownloadArgs& record : records) {
        if (record.state != WORK_STATE::WORKING)
            continue;
        pieces += record.curReceivedBytes;
        ASSERT_EQ(record.receivedBytes, pieces);
        ASSERT_DOUBLE_EQ(record.ReceiveProgress, static_cast<double>(pieces) / 3000000);
        // The speed was measured over less time than the whole download took, so it cannot be
        // lower than the bytes so far over the full time. The extra millisecond allows for
        // rounding.
        ASSERT_GE(record.receiveSpeed, static_cast<double>(pieces) / (seconds + 0.001));
    }
    EXPECT_EQ(pieces, 3000000);
    records.clear();

    EXPECT_TRUE(client->DownloadFile(secure.Url("a"), file, note));
    EXPECT_EQ(ReadFile(file), "secret");
    // The last record is the end; the one before it is the final piece and knows the six bytes of
    // "secret" as the total.
    EXPECT_EQ(records.end()[-2].totalBytes, 6);
    records.clear();
    EXPECT_FALSE(client->DownloadFile(secure.Url("missing"), file, note));
    // The plain client leaves no record for a failed status, while the secure one leaves exactly
    // one, with an error.
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].state, WORK_STATE::NET_ERROR);
    EXPECT_EQ(records[0].error, ERROR_CODE::ERR_UNKNOWN);

    // A form sent securely keeps the cookies of its answer.
    secure.Intercept([](const httplib::Request& request, httplib::Response& response) {
        if (request.path != "/form")
            return false;
        response.set_header("Set-Cookie", "seen=1; Path=/");
        response.body = request.body;
        return true;
    });
    // The answer repeats the form, which shows that the body went out whole over the secure
    // connection.
    EXPECT_EQ(client->OpenReadWithHttps(secure.Url("form"), "a=1"), "a=1");
    EXPECT_EQ(client->Cookie(), "seen=1;");

    records.clear();
    client->Release();
    EXPECT_FALSE(client->DownloadFile(secure.Url("a"), file, note));
    unsetenv("SSL_CERT_FILE");
    // The request is given up before it is answered.
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].state, WORK_STATE::CANCELED);
    EXPECT_EQ(log.Count("SaveNetworkStreamHttps isCanceled "), 1);
    EXPECT_EQ(log.Count("iscancel for save data"), 1);
}

} // namespace
