/*
 * Checks the device queries and requests against a recording activity that stands in for the
 * platform: a test sets what a method returns or that it fails, calls the utility, then reads the
 * result or the recorded calls. Messages in the other direction are sent with Activity::Send, and
 * frames are run before their effect is checked. The activity is installed before the utility and
 * the bridge are obtained, so both find it in place.
 */
#include "host/system/Device.h"
#include "platform/UEPlatformUtil.h"
#include "platform/sdk/SDKMan.h"
#include "support/EngineTest.h"
#include "support/RecordingActivity.h"

#include <csignal>

namespace UEPlatform {
namespace {

using namespace std::string_literals;

class DeviceUtility : public Testing::EngineTest {
protected:
    // Members are initialised before this body runs, so the bridge is created with the recording
    // activity already installed.
    DeviceUtility() { SDKMan::CreateInstance(); }

    const Ref<Testing::RecordingActivity> activity = Testing::RecordingActivity::Install();
    const Handle<UEPlatformUtil> device = UEPlatformUtil::Get();
};

TEST_F(DeviceUtility, ANotchNarrowsTheSafeWidth) {
    // Before the cutout table exists the width is unknown, reported as -1, which differs from the
    // full 1280 of an unlisted device.
    EXPECT_EQ(device->GetScreenSafeWidth(), -1);
    AddContent("Config/Language/local_device_cutout.txt",
               "Near_One=40_0_820\nTall One_2=80_0_1440\nShort=40_0\nBad=x_0_y\nLarge=60_0_2000\nEdge=50_0_1180\n");
    activity->Returns("getStatusBarHeight", 24);
    // The device's own screen, whose short side is higher than the window that the game is given.
    activity->Returns("SDKGetScreenWidth", 2340);
    activity->Returns("SDKGetScreenHeight", 1080);
    // Spaces and commas in a name match underscores in the table. Widths listed with 820 or 1180
    // are taken as they are, while 1440 and 2000 scale them by 720: 80 * 720 / 1440 is 40, and 60
    // * 720 / 2000 is 21 in whole numbers, leaving 1280 - 42 = 1238. Short or unreadable numbers
    // must not throw.
    const std::pair<std::string, int> cases[] = {{"Near One", 40}, {"Tall One,2", 40},         {"Short", 24},
                                                 {"Bad", 0},       {"Large", 60 * 720 / 2000}, {"Edge", 50},
                                                 {"Unlisted", 0}};
    for (const auto& [name, notch] : cases) {
        activity->Returns("GetDeviceName", name);
        EXPECT_EQ(device->GetScreenSafeWidth(), 1280 - 2 * notch) << name;
    }
    activity->Returns("IsFullScreenCutout", true);
    EXPECT_EQ(device->GetReservedWidth(), 24);
}

TEST_F(DeviceUtility, TheMemoryLevelRisesJustAboveEachBound) {
    // The bounds 1500, 2000 and 4000 belong to the lower level, so each is paired with its
    // successor.
    const std::pair<int, MEMORY_LEVEL> cases[] = {
        {1500, MEMORY_LEVEL::MEMORY_LOW},  {1501, MEMORY_LEVEL::MEMORY_MIDDLE}, {2000, MEMORY_LEVEL::MEMORY_MIDDLE},
        {2001, MEMORY_LEVEL::MEMORY_HIGH}, {4000, MEMORY_LEVEL::MEMORY_HIGH},   {4001, MEMORY_LEVEL::MEMORY_PERFECT}};
    for (const auto& [megabytes, level] : cases) {
        Device::Facts().memoryMegabytes = megabytes;
        EXPECT_EQ(UEPlatformUtil::CalcMemoryLv(), level) << megabytes;
    }
}

TEST_F(DeviceUtility, EachRequestCallsItsMethodWithItsArguments) {
    device->SetLowBrightness();
    EXPECT_THAT(activity->CallsOf("SetLowBrightness"), testing::ElementsAre(testing::ElementsAre(10)));
    device->StopOrResumeJPush(true);
    EXPECT_EQ(fmt::format("{} {}", activity->CallsOf("StopPush").size(), activity->CallsOf("ResumePush").size()),
              "1 0");
    device->StopOrResumeJPush(false);
    EXPECT_EQ(activity->CallsOf("ResumePush").size(), 1);

    activity->Returns("hasDeviceSimulator", true);
    activity->Returns("GetSystemVersion", "12"s);
    // The shift needs 64 bits, since 5 << 30 does not fit an int. The float result is still exact,
    // being a small number times a power of two.
    activity->Returns("SDKLBGetTotalDLSize", int64_t{5} << 30);
    EXPECT_TRUE(device->GetHasDeviceSimulator());
    EXPECT_EQ(device->GetOS(), "Android OS 12");
    EXPECT_EQ(device->GetTotalDLSize(), 5.0f * (1 << 30));

    // Both out parameters start with values other than the expected ones, which shows that they
    // are overwritten even though no address is found.
    AddressFamily family = AddressFamily::IPv6;
    std::string address = "left over";
    device->GetIpv6Address("example.org", family, address);
    EXPECT_EQ(family, AddressFamily::IPv4);
    EXPECT_EQ(address, "");
}

TEST_F(DeviceUtility, TheOrientationIsAskedOfTheBridgeOnce) {
    const bool first = UEPlatformUtil::GetDeviceOrientation();
    // Flips the source after the first answer; an unchanged second answer must come from the
    // stored value. The first is not compared with a constant, as it may have been stored earlier
    // in the process.
    SDKMan::GetInstance()->DeviceOrientationLandscapeLeft = !first;
    EXPECT_EQ(UEPlatformUtil::GetDeviceOrientation(), first);
}

TEST_F(DeviceUtility, ACrashReportNamesTheGamesApplication) {
    RunFrames();
    // The signal is raised in a child process, which writes crash.log into the folder that this
    // process then reads.
    EXPECT_EXIT(std::raise(SIGSEGV), testing::KilledBySignal(SIGSEGV), "");
    EXPECT_THAT(Testing::ReadFile(folders.DataPath("crash.log")), testing::HasSubstr("7e41fa92bd"));
}

TEST_F(DeviceUtility, ARepeatedRotationIsReportedOnce) {
    int turns = 0;
    UEPlatformUtil::SetOnDeviceOrientationChangedCallback([&] { ++turns; });
    // The empty text and the repeated side are sent along with real ones; of the four messages
    // just one may count as a turn.
    for (const char* side : {"0", "1", "", "1"})
        Activity::Send("SDKMan", "SDKOrientationChange", side);
    RunFrames();
    EXPECT_EQ(turns, 1);
    EXPECT_FALSE(UEPlatformUtil::GetDeviceOrientation());
}

TEST_F(DeviceUtility, ADownloadCompletesOnce) {
    // Collects progress and completion in one string, so their order is checked too.
    std::string outcomes;
    const auto progress = [&](HttpProc::DownloadArgs args) {
        EXPECT_EQ(args.state, HttpProc::WORK_STATE::WORKING);
        outcomes += std::to_string(args.curReceivedBytes) + " ";
    };
    const auto complete = [&](bool success) { outcomes += success ? "good " : "bad "; };
    device->DownloadAsyn("http://a", "file", progress, complete);
    // Text that is not a number is passed on as 0 bytes.
    for (const char* received : {"12", "x"})
        Activity::Send("PlatformUtil", "DownloadProgressCallBack", received);
    Activity::Send("PlatformUtil", "DownloadCompleteCallBack", "1");
    // The first completion ends the download, so this second one and the progress of 30 after it
    // reach no callback.
    Activity::Send("PlatformUtil", "DownloadCompleteCallBack", "0");
    Activity::Send("PlatformUtil", "DownloadProgressCallBack", "30");
    RunFrames();
    device->DownloadAsyn("http://a", "file", progress, complete);
    // The new download has its own completion, and "2" is not a success: here "1" alone gives
    // "good".
    Activity::Send("PlatformUtil", "DownloadCompleteCallBack", "2");
    RunFrames();
    EXPECT_EQ(outcomes, "12 0 good bad ");
}

TEST_F(DeviceUtility, AnswersAreTidiedAndFailuresFallBack) {
    activity->Returns("GetMacAddress", "0A:1B:2C:3D:4E:5F"s);
    EXPECT_EQ(device->GetMac(), "0a1b2c3d4e5f");
    // The failed query empties the whole text, with no bare "Android OS " prefix left behind.
    activity->Fails("GetSystemVersion");
    // A text where a number is expected falls back to 0 like a failure.
    activity->Returns("SDKGetScreenWidth", "wide"s);
    EXPECT_EQ(device->GetOS(), "");
    EXPECT_EQ(device->GetDeviceScreenWidth(), 0);
    activity->Fails("GetMaxCpuFreq");
    EXPECT_EQ(UEPlatformUtil::GetMaxCpuFreq(), 1200000);
}

} // namespace
} // namespace UEPlatform
