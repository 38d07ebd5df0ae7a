/*
 * Calls the current activity by method name, as the game does, and checks what comes back. Direct
 * results are compared at once; answers that arrive as messages are queued, delivered while frames
 * run, and noted by a receiver on an object named "SDKMan". A test therefore makes its calls, runs
 * frames and only then reads what was heard.
 */
#include "Receiver.h"
#include "support/AppFolders.h"
#include "support/HostTest.h"
#include "support/RecordingActivity.h"

#include <nlohmann/json.hpp>

using namespace Host;
using ActivityTests::Receiver;
using testing::ElementsAre;

namespace {

class ActivityTest : public Testing::HostTest {
protected:
    Testing::AppFolders folders;
    // The object's name is the address that the messages are sent to.
    Handle<Receiver> receiver = SceneObject::Create("SDKMan")->AddComponent<Receiver>();
};

TEST_F(ActivityTest, TheSdkStartsUnaskedLogsInAndNeverReportsAPurchase) {
    const Ref<Activity> activity = Activity::Current();
    EXPECT_FALSE(activity->Call<bool>("IsInitSucced"));
    activity->Call("SDKSetReceiverName", "SDKMan");
    // Naming the receiver a second time must not bring a second "init".
    activity->Call("SDKSetReceiverName", "SDKMan");
    activity->Call("SDKLogin");
    activity->Call("SDKPay", "1", "1", "gem", "7", std::optional<std::string>(), "order");
    // No frame has run yet, so even the answers that are already due have not been delivered.
    EXPECT_TRUE(receiver->heard.empty());

    RunFrames();
    EXPECT_TRUE(activity->Call<bool>("IsInitSucced"));
    EXPECT_THAT(receiver->heard,
                ElementsAre("init desktop,802",
                            testing::MatchesRegex("login guest,[0-9a-f]+,[0-9a-f]+,Guest,desktop,802"), "unpaid"));
    const auto normalData = nlohmann::json::parse(*activity->CallText("SDKGetNormalData"));
    EXPECT_EQ(normalData["g_distinct_id"], *activity->CallText("SDKGetDeviceId"));
}

TEST_F(ActivityTest, DeliveryGoesOnInOrderAfterAFailingOrMissingHandler) {
    // Sends from another thread and joins it, so all four messages are waiting, in this order,
    // before the first frame runs.
    std::thread([] {
        Activity::Send("SDKMan", "Fail", "broken handler");
        Activity::Send("Nobody", "InitSuccessCallBack", "secret");
        Activity::Send("SDKMan", "InitSuccessCallBack", "1");
        Activity::Send("SDKMan", "InitSuccessCallBack", "2");
    }).join();
    RunFrames();
    EXPECT_THAT(receiver->heard, ElementsAre("init 1", "init 2"));
    EXPECT_TRUE(log.Contains("broken handler") && log.Contains("Nobody"));
    // The log names the object that was not found but must not repeat the message's text.
    EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(ActivityTest, AWrongNameArgumentOrResultKindThrows) {
    const Ref<Activity> activity = Activity::Current();
    EXPECT_THROW(activity->Call("NoSuchMethod"), Error);
    EXPECT_THROW(activity->Call("SDKShare", "content", "not a number"), Error);
    // The method answers a 64-bit number, and asking for 32 bits throws instead of cutting it
    // short.
    EXPECT_THROW(activity->Call<int32_t>("GetTotalMemery"), Error);
    EXPECT_GT(activity->Call<int64_t>("GetTotalMemery"), 0);
    EXPECT_EQ(activity->CallText("SDKGetNotice"), std::nullopt);
}

TEST_F(ActivityTest, AnswersComeFromThePackageWithTheDataFolderOnTop) {
    folders.WritePackaged("sdk.json", R"({"cdnAddresses": "http://a/", "cdnVersion": "7", "servers": [{"id": 1}]})");
    // Only the addresses are given again here, so the version and the servers must still come from
    // the packaged file.
    folders.WriteData("sdk.json", R"({"cdnAddresses": "http://b/;http://c/"})");
    const Ref<Activity> activity = Activity::Current();

    EXPECT_EQ(activity->CallText("SDKGetGameServerCDNAddr"), "http://b/;http://c/");
    EXPECT_EQ(activity->CallText("SDKGetCDNVersion"), "7");
    EXPECT_TRUE(activity->Call<bool>("SDKAssetsIsFileExists", "sdk.json"));
    EXPECT_FALSE(activity->Call<bool>("SDKAssetsIsFileExists", "version.txt"));
    activity->Call("SDKGetServer", "", "", "", "", "");
    RunFrames();
    EXPECT_THAT(receiver->heard, ElementsAre(R"(servers [{"id":1}])"));
}

TEST_F(ActivityTest, AMovieThatCannotBePlayedStillReportsItsEnd) {
    const auto activity = Testing::RecordingActivity::Install();
    activity->Call("GoToVideoPlayer", "/no/such/movie.mp4", false, false);
    // The end may take several frames to arrive, so this waits for it instead of running a fixed
    // number.
    EXPECT_TRUE(RunUntil([&] { return receiver->heard.Contains("video over"); }));
    EXPECT_THAT(log.Errors(), testing::HasSubstr("movie.mp4"));
    EXPECT_EQ(activity->CallsOf("GoToVideoPlayer").Count(), 1);
}

} // namespace
