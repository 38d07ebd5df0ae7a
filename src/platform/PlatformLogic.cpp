/*
 * Turns "key:value" lines into writes to static settings, through a table that pairs a key with a
 * function that assigns it and one that restores its default. LoadInfo reads the packaged file
 * first, if a server setting is empty, and then the debug file, so the debug file wins where both
 * name a key. Both files pass through ReadSettingsFile, ApplyLines and SetDebugInfo, and a check
 * afterwards logs settings that are still empty. At shutdown RestoreDefaults walks the same table
 * and puts back the defaults it holds.
 */
#include "platform/PlatformLogic.h"

#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
#include "files/TextValue.h"
#include "files/UEEditTextFile.h"
#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/stream/LineReader.h"
#include "host/system/Application.h"
#include "host/text/Strings.h"
#include "platform/Platform.h"
#include "update/UEConfigCtrl.h"

#include <algorithm>
#include <functional>
#include <map>

namespace UEPlatform {
namespace {

/// The target of one key.
struct Setting {
    /// Answers false for a value of the wrong kind.
    std::function<bool(const std::string&)> assign;
    std::function<void()> restoreDefault;
};

// The value in `target` at the time of this call is copied into `restoreDefault`, so call it only
// while the default is still in place. The target itself is held by reference and must outlive the
// returned Setting.
template <class T>
Setting Value(T& target) {
    using Written = std::conditional_t<std::is_enum_v<T>, int, T>;
    const auto assign = [&target](const std::string& text) {
        // An enum is written in the file as its number and parsed as an int. A key with nothing
        // after its colon counts as a valid value: the target becomes 0, false or the empty text,
        // and nothing is logged.
        const std::optional<Written> value = text.empty() ? Written() : TextValue::TryParse<Written>(text);
        if (value)
            target = static_cast<T>(*value);
        // After a failed parse the target keeps its value, and the false answer makes SetDebugInfo
        // log the line.
        return value.has_value();
    };
    return {assign, [&target, builtIn = target] { target = builtIn; }};
}

// Takes `restoreDefault` from Value and replaces only `assign`. Quotes are removed wherever they
// stand, so a text with or without them is stored the same way. Any text is accepted, so this
// `assign` never answers false.
Setting Unquoted(std::string& target) {
    Setting setting = Value(target);
    setting.assign = [&target](const std::string& text) {
        target = Text::Replace(text, "\"", "");
        return true;
    };
    return setting;
}

/// The update configuration keeps these, and restores them itself.
Setting Link(std::string UE::Update::UEConfigCtrl::*link) {
    // The object is fetched with Get() at each assignment, so building the table does not touch
    // it. The Setting that Unquoted makes here lives for this one call, and the default it copied
    // is dropped with it.
    return {[link](const std::string& text) { return Unquoted(*UE::Update::UEConfigCtrl::Get().*link).assign(text); },
            [] {}};
}

// Made before anything can change a setting, so that it sees the defaults.
const std::map<std::string, Setting> kSettings = {
    {"Platform", Value(Platform::CurPlatform)},
    {"VersionServerUrl", Unquoted(Platform::VersionServerUrl)},
    {"VersionServerPort", Value(Platform::VersionServerPort)},
    {"UpdateServerUrl", Unquoted(Platform::UpdateServerUrl)},
    {"UpdateServerPort", Value(Platform::UpdateServerPort)},
    {"SecondUpdateServerUrl", Unquoted(Platform::SecondUpdateServerUrl)},
    {"SecondUpdateServerPort", Value(Platform::SecondUpdateServerPort)},
    {"ServerListUrl", Unquoted(Platform::ServerListUrl)},
    {"ServerListPort", Unquoted(Platform::ServerListPort)},
    {"SkipUpdate", Value(Platform::SkipUpdate)},
    {"CurResLoadType", Value(Platform::CurResLoadType)},
    {"ShowLoadDebugLog", Value(Platform::ShowLoadDebugLog)},
    {"LogType", Value(Platform::LogType)},
    {"LogStackTrace", Value(Platform::LogStackTrace)},
    {"SoundMute", Value(Platform::SoundMute)},
    {"DefaultLine", Value(Platform::DefaultLine)},
    {"IgnoreVersionCheck", Value(Platform::IgnoreVersionCheck)},
    {"ManifestBytesLimit", Value(Platform::ManifestBytesLimit)},
    {"RequestBytesLimit", Value(Platform::RequestBytesLimit)},
    {"DownloadBytesLimit", Value(Platform::DownloadBytesLimit)},
    {"GameID", Value(Platform::GameID)},
    {"MaxBundleLoadCount", Value(Platform::MaxBundleLoadCount)},
    {"MaxAssetLoadCount", Value(Platform::MaxAssetLoadCount)},
    {"DelayTimeToCreate", Value(Platform::DelayTimeToCreate)},
    {"EnableVoice", Value(Platform::EnableVoice)},
    {"EnableUIAdapterOnPC", Value(Platform::EnableUIAdapterOnPC)},
    {"WXMFFileName", Value(Platform::WXMFFileName)},
    {"SkipAccessServerList", Value(Platform::SkipAccessServerList)},
    {"ForceNoSDK", Value(Platform::ForceNoSDK)},
    {"UseDebugSet", Value(Platform::UseDebugSet)},
    {"iPhoneXScreenTest", Value(Platform::iPhoneXScreenTest)},
    {"UELogoShowTime", Value(Platform::UELogoShowTime)},
    {"UEHealthShowTime", Value(Platform::UEHealthShowTime)},
    {"IsUpdateOtherBundle", Value(Platform::IsUpdateOtherBundle)},
    {"BranchVersion", Value(Platform::BranchVersion)},
    {"UseLocalLua", Value(Platform::UseLocalLua)},
    {"ForceConfig", Value(Platform::ForceConfig)},
    {"EnableLuaDebug", Value(Platform::EnableLuaDebug)},
    {"HttpServerListLink", Link(&UE::Update::UEConfigCtrl::HttpServerListLink)},
    {"HttpServerListReview", Link(&UE::Update::UEConfigCtrl::HttpServerListReview)},
    {"MultiPackTest", Value(PlatformInternal::MultiPackTest)},
    {"OutServerListUrl", Unquoted(PlatformInternal::OutServerListUrl)},
    {"OutServerListPort", Value(PlatformInternal::OutServerListPort)},
    {"DataServerUrl", Unquoted(RUDavadoFileUtil::DATA_SERVER_URL)},
    {"DataServerVerifyUrl", Unquoted(RUDavadoFileUtil::DATA_SERVER_VERIFY_URL)},
    {"ForceNoWifi", Value(PlatformInternal::ForceNoWifi)},
    {"UseAmericaURL", Value(PlatformInternal::UseAmericaURL)},
    {"AmericaVersionNumber", Value(PlatformInternal::AmericaVersionNumber)},
};

/// After the other folders, which may still read a setting.
const FrameHook restoreAtShutdown(FramePhase::Shutdown, &PlatformLogic::RestoreDefaults, 100);

// No value means that the file could not be opened. A file that opens but holds nothing gives an
// empty text, which the callers still treat as a file that was found.
std::optional<std::string> ReadSettingsFile(const std::string& path) {
    const auto file = New<UEEditTextFile>();
    if (!file->Open(path, OPEN_MODE::OPEN_READ))
        return std::nullopt;
    std::string text = file->Reader->ReadToEnd();
    file->Close();
    return text;
}

void ApplyLines(const std::string& text) {
    // Splitting at either character leaves an empty piece inside each "\r\n", which is dropped.
    // Lines are applied from top to bottom, so the last of several lines with the same key wins.
    for (const std::string& line : Text::SplitAny(text, "\r\n", Text::EmptyPieces::Drop))
        PlatformLogic::SetDebugInfo(line);
}

// Answers true only when all five names occur. It searches the raw text, so it can be asked before
// a line has been applied.
bool NamesItsOwnServers(const std::string& text) {
    const auto names = {"VersionServerUrl", "UpdateServerUrl", "VersionServerPort", "UpdateServerPort",
                        "BranchVersion"};
    return std::all_of(names.begin(), names.end(), [&](const char* name) { return Text::Contains(text, name); });
}

} // namespace

void PlatformLogic::LoadInfo() {
    LoadSLBInfo();
    LoadDebugInfo();
}

// The first CheckSLB decides whether the file is needed. The second is called for its log entries
// alone, and its answer is dropped.
void PlatformLogic::LoadSLBInfo() {
    if (CheckSLB())
        return;
    if (const auto text = ReadSettingsFile(Application::PackagedFolder() + "/serverInfo/serverInfo.txt")) {
        // Set before the lines are applied, so that a "UseDebugSet" line in the file has the last
        // word.
        Platform::UseDebugSet = true;
        ApplyLines(*text);
    }
    CheckSLB();
}

void PlatformLogic::LoadDebugInfo() {
    if (const auto text = ReadSettingsFile(DebugConfigPath())) {
        Platform::UseDebugSet = true;
        // Must come before ApplyLines, so that a "ForceConfig" line in the file can still turn it
        // back on. While it is off, CheckConfig looks at the addresses.
        if (NamesItsOwnServers(*text))
            Platform::ForceConfig = false;
        ApplyLines(*text);
    }
    CheckConfig();
}

// An empty DATA_SERVER_URL is logged but does not change the answer, so on its own it does not
// make LoadSLBInfo read the packaged file.
bool PlatformLogic::CheckSLB() {
    if (RUDavadoFileUtil::DATA_SERVER_URL.empty())
        UELogMan::LogError("BI配置的资源地址有问题！！！请添加！！！");
    if (Platform::VersionServerUrl.empty() || Platform::VersionServerPort.empty() ||
        PlatformInternal::OutServerListUrl.empty() || PlatformInternal::OutServerListPort.empty()) {
        UELogMan::LogError("slb配置的资源地址有问题！！！请添加！！！");
        return false;
    }
    return true;
}

// Checks nothing while ForceConfig is on. A BranchVersion of 0 counts as not set, like an empty
// address.
void PlatformLogic::CheckConfig() {
    if (Platform::ForceConfig)
        return;
    if (Platform::VersionServerUrl.empty() || Platform::VersionServerPort.empty() ||
        Platform::UpdateServerUrl.empty() || Platform::UpdateServerPort.empty() || Platform::BranchVersion == 0)
        UELogMan::LogError("debugconf配置的资源地址有问题！！！请添加！！！");
}

bool PlatformLogic::SetDebugInfo(const std::string& line) {
    // Only the first colon splits the line, so a value may contain more of them:
    // "ServerListUrl:a:b" is cut at index 13 and keeps "a:b".
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return false;
    const auto setting = kSettings.find(line.substr(0, colon));
    // Blanks are removed from the value but not from the key: "GameID: 7" is understood, while
    // "GameID : 7" finds no entry. An unknown key is passed over without a log entry, and the
    // answer is still true.
    if (setting != kSettings.end() && !setting->second.assign(Text::Replace(line.substr(colon + 1), " ", ""))) {
        // Straight to the console: at start-up the engine's log is off until these very files have been read.
        Log::Error("The setting \"" + line + "\" has a value of the wrong kind and is skipped");
    }
    return true;
}

void PlatformLogic::CheckDebugConfURl() {}

std::string PlatformLogic::DebugConfigPath() {
    return RUDavadoRoot::PersistentDataPath() + "/debugconf.txt";
}

void PlatformLogic::RestoreDefaults() {
    // The entries made by Link do nothing here. `msDebugConfigFile` has no entry in the table, so
    // it is reset separately.
    for (const auto& [key, setting] : kSettings)
        setting.restoreDefault();
    Platform::msDebugConfigFile.reset();
}

} // namespace UEPlatform
