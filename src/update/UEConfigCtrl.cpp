/*
 * Downloads a small text file of key and value lines, applies it to the platform settings and to
 * its own fields, then deletes the local copy. StartLoadSkipGrabFile drives one pass: reset,
 * download, signature check, one SetSkipGrabInfo call per line, release. A line goes first to
 * SetArraign, which knows the review line by the key in ARRAIGN, and otherwise to ApplySetting,
 * which is reached only while Platform::ForceConfig is on. ARRAIGN must be loaded before the first
 * pass, so Get reads it while making the instance.
 */
#include "update/UEConfigCtrl.h"

#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
#include "files/TextValue.h"
#include "host/object/FrameLoop.h"
#include "host/text/Text.h"
#include "platform/Platform.h"
#include "platform/sdk/SDKMan.h"
#include "update/ManifestSignature.h"
#include "update/UELuaDownLoad.h"
#include "update/UEUpdateUtil.h"
#include "update/http/UEHttpDownLoadMan.h"
#include "update/manifest/ColonFields.h"

namespace UE::Update {
namespace {

Ref<UEConfigCtrl> msInstance;

// ARRAIGN is static and outlives the instance. LoadArraignFromFile overwrites it only when it
// finds a key, so without this reset an old key could reach the next instance.
const FrameHook forgetInstance(FramePhase::Shutdown, [] {
    msInstance.Reset();
    UEConfigCtrl::ARRAIGN = UEConfigCtrl::DefaultReviewKey;
});

struct KeyAndValue {
    std::string key;
    std::string value;
};

List<std::string> NonEmptyLines(const std::string& text) {
    return Text::SplitAny(text, "\r\n", Text::EmptyPieces::Drop);
}

// Gives nothing unless both sides of the colon hold text: "TimeStamp:c-1" becomes a pair,
// "TimeStamp:" and a line without a colon do not.
std::optional<KeyAndValue> SplitLine(const std::string& line) {
    const List<std::string> parts = SplitAtColons(line, 2);
    if (parts.Count() < 2 || parts[0].empty() || parts[1].empty())
        return std::nullopt;
    return KeyAndValue{parts[0], parts[1]};
}

} // namespace

Ref<UEConfigCtrl> UEConfigCtrl::Get() {
    if (!msInstance) {
        msInstance = New<UEConfigCtrl>();
        msInstance->LoadArraignFromFile();
    }
    return msInstance;
}

std::string UEConfigCtrl::CONFIG_LOCAL_DIRECTORY() {
    return RUDavadoRoot::PersistentDataPath() + "/";
}

std::string UEConfigCtrl::CHECKCONFIGPATH() {
    return CONFIG_LOCAL_DIRECTORY() + "configpath.txt";
}

// Puts back only the fields listed here. Platform settings and the HttpServerList texts that an
// earlier pass wrote keep their values.
void UEConfigCtrl::ResetInfo() {
    InArraign = false;
    IsReadGameID = false;
    IPV6ServerPort = 0;
    IPV6ServerIP.clear();
    BranchVersion = Text::ToString(UEUpdateUtil::DefaultBranch);
    // Has to be taken before the file is applied, because a GameID line replaces Platform::GameID.
    // UEUpdate needs the earlier id for the server's version.
    Game_ID = static_cast<int>(Platform::GameID);
}

void UEConfigCtrl::SetIsArraigen(bool flag) {
    InArraign = flag;
}

bool UEConfigCtrl::IsUseConfigAddr() const {
    return Platform::ForceConfig;
}

std::string UEConfigCtrl::GetSkipGrabFileName() const {
    return std::string(CONFIG_FILE_NAME) + RUDavadoFileUtil::TxtExt;
}

// The packaged file comes first, and the built-in resource is read only when that one is missing
// or empty. If neither holds a key line, ARRAIGN keeps the value it had.
void UEConfigCtrl::LoadArraignFromFile() {
    std::string text =
        UELuaDownLoad::LoadFromStreamingAssets(std::string(ARRAIGN_FILE_PATH) + RUDavadoFileUtil::TxtExt);
    if (text.empty())
        text = UELuaDownLoad::LoadFromResources(ARRAIGN_FILE_PATH).value_or("");
    const List<std::string> lines = NonEmptyLines(text);
    if (lines.empty()) {
        // A text of nothing but line breaks is not empty yet yields no lines, which is what
        // separates the two messages.
        UELogMan::LogError(text.empty() ? "LoadArraignFromFile : Read ARRAIGN file failed!"
                                        : "LoadArraignFromFile : Read ARRAIGN file is empty!");
    }
    for (const std::string& line : lines) {
        const std::optional<KeyAndValue> entry = SplitLine(line);
        // The loop does not stop at a match, so the last such line wins.
        if (entry && entry->key == ARRAIGN_KEY_NAME) {
            ARRAIGN = entry->value;
            UELogMan::LogMsg("LoadArraignFromFile : Get TimeStamp is :" + ARRAIGN);
        }
    }
}

void UEConfigCtrl::StartLoadSkipGrabFile() {
    ResetInfo();
    // Comes after the reset, so this game id still starts from default values but makes no request
    // and no file.
    if (Platform::GameID == GAME_ID::SPECIAL)
        return;

    const std::string fileName = GetSkipGrabFileName();
    mServerPath = CONFIG_LOCAL_DIRECTORY() + fileName;
    mServerURL = UEUpdateUtil::GetConfigFileAddress(false, true);
    if (!mDownloader)
        mDownloader = New<UEHttpDownLoadMan>(CONFIG_LOCAL_DIRECTORY());

    const auto download = New<UEDownLoadParam>();
    download->URL = mServerURL + fileName;
    download->DefaultURL = UEUpdateUtil::GetConfigFileAddress(true, true) + fileName;
    download->FilePathName = mServerPath;
    download->MaxTry = 2;
    ManifestSignature::LimitLength(*download);
    // The other address is tried only when the first download failed and left no file. Its result
    // is not looked at, since the existence of the file decides below.
    if (!mDownloader->DownLoadSynchronous(download) && !RUDavadoFileUtil::FileExists(mServerPath)) {
        download->URL = UEUpdateUtil::GetConfigFileAddress(false, false) + fileName;
        mDownloader->DownLoadSynchronous(download);
    }
    // Otherwise whoever sits on the way could move the servers.
    if (!RUDavadoFileUtil::FileExists(mServerPath) ||
        ManifestSignature::FetchAndAccept(*mDownloader, *download, fileName, ManifestSignature::RequiredKey()))
        LoadSkipGrabFileInfo();
    // Runs for a refused file too. A copy left behind would make the FileExists test above take it
    // for a fresh download in the next pass.
    Release();
}

void UEConfigCtrl::LoadSkipGrabFileInfo() {
    try {
        const List<std::string> lines = NonEmptyLines(RUDavadoFileUtil::ReadText(mServerPath));
        for (const std::string& line : lines)
            SetSkipGrabInfo(line);
        // Has to follow the lines, because the marker depends on InArraign, which a review line
        // may have just set. An empty file leaves no marker.
        if (!lines.empty())
            CheckConfigAddressFile();
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
}

bool UEConfigCtrl::SetSkipGrabInfo(const std::string& line) {
    const std::optional<KeyAndValue> entry = SplitLine(line);
    if (!entry)
        return false;
    // Tested before IsUseConfigAddr, so that a build can be marked as under review even where
    // settings from the file are not allowed.
    if (SetArraign(entry->key, entry->value))
        return true;
    if (!IsUseConfigAddr())
        return false;
    // An unknown key changes nothing and still counts as applied, as ApplySetting reports no
    // result.
    ApplySetting(entry->key, entry->value);
    return true;
}

void UEConfigCtrl::ApplySetting(const std::string& key, const std::string& value) {
    // UPDATE_URL stands here twice on purpose of the loop below, which has no break: one line sets
    // both the first and the second server. Lines apply in file order, so "UPDATE_URL:a" followed
    // by "SecondUpdateServerUrl:b" ends with a and b.
    const std::pair<std::string_view, std::string*> texts[] = {
        {"IPV6_SERVER_IP", &IPV6ServerIP},
        {"UPDATE_URL", &Platform::UpdateServerUrl},
        {"UPDATE_URL", &Platform::SecondUpdateServerUrl},
        {"VersionServerUrl", &Platform::VersionServerUrl},
        {"VersionServerPort", &Platform::VersionServerPort},
        {"UpdateServerUrl", &Platform::UpdateServerUrl},
        {"UpdateServerPort", &Platform::UpdateServerPort},
        {"SecondUpdateServerUrl", &Platform::SecondUpdateServerUrl},
        {"SecondUpdateServerPort", &Platform::SecondUpdateServerPort},
        {"ServerListUrl", &Platform::ServerListUrl},
        {"ServerListPort", &Platform::ServerListPort},
        {"HttpServerListLink", &HttpServerListLink},
        {"HttpServerListReview", &HttpServerListReview},
        {"DataServerUrl", &RUDavadoFileUtil::DATA_SERVER_URL},
    };
    for (const auto& [name, target] : texts) {
        if (name == key)
            *target = value;
    }

    if (key == "IPV6_SERVER_PORT") {
        IPV6ServerPort = TextValue::Parse<int>(value);
    } else if (key == "BranchVersion") {
        BranchVersion = value;
    } else if (key == "SkipUpdate") {
        // A value that cannot be read as a boolean counts as false.
        Platform::SkipUpdate = Text::ParseBool(value).value_or(false);
    } else if (const std::optional<int> id = Text::ParseInt(value); id && key == "GameID") {
        // Reached only when the value parses as a number, so "GameID:abc" leaves both the flag and
        // the platform's id as they were.
        IsReadGameID = true;
        Platform::GameID = static_cast<GAME_ID>(*id);
    }
}

// With ARRAIGN "c-0520", channel "100" and game "7", the line "c-0520:100-7,200-7" is searched for
// "100-7" and marks the client. Entries are compared whole, so "100-70" would not match.
bool UEConfigCtrl::SetArraign(const std::string& key, const std::string& value) {
    if (key.empty() || value.empty() || key != ARRAIGN) {
        UELogMan::LogMsg(
            fmt::format("SetArraign: ARRAIGN = {} arraignkey = {} arraignvalue = {}", ARRAIGN, key, value));
        return false;
    }
    // Wide commas are turned into plain ones first, so either kind separates entries.
    const List<std::string> reviewed =
        Text::Split(Text::Replace(value, RUDavadoFileUtil::WideComma, ","), ',', Text::EmptyPieces::Drop);
    if (reviewed.empty()) {
        UELogMan::LogMsg("arraignvalue: Split keyvalue is zero! ");
        return false;
    }
    const Handle<SDKMan> sdk = SDKMan::GetInstance();
    // Missing ids become empty text, so without an SDK the entry looked for is just "-".
    const std::string channelId = sdk ? sdk->GetChannelID().value_or("") : "";
    const std::string gameId = sdk ? sdk->GetGameID().value_or("") : "";
    UELogMan::LogMsg(fmt::format("SetArraign: PID = {} GID = {}", channelId, gameId));

    const bool isListed = reviewed.Contains(channelId + "-" + gameId);
    // Once set, the mark survives a later review line that does not list this client. ResetInfo
    // clears it for the next pass.
    InArraign = InArraign || isListed;
    UELogMan::LogMsg(fmt::format("SetArraign: InArraign = {}", isListed));
    return true;
}

void UEConfigCtrl::CheckConfigAddressFile() const {
    try {
        // Only the existence of the marker counts, so one that is already there is not written
        // again.
        if (InArraign || RUDavadoFileUtil::FileExists(CHECKCONFIGPATH()))
            return;
        UELogMan::LogError("CheckConfigAddressFile create: " + CHECKCONFIGPATH());
        RUDavadoFileUtil::SaveText("", CHECKCONFIGPATH());
    } catch (const std::exception& error) {
        UELogMan::LogError(fmt::format("CheckConfigAddressFile failed!{}", error.what()));
    }
}

void UEConfigCtrl::Release() {
    // The member is emptied before the downloader is released, so a repeated call finds nothing to
    // release.
    if (mDownloader)
        std::exchange(mDownloader, {})->Release();
    try {
        RUDavadoFileUtil::DeleteFileSafety(mServerPath);
        ManifestSignature::Forget(mServerPath);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
}

} // namespace UE::Update
