/*
 * Builds the update's server addresses and local paths, and answers questions about its texts, the
 * memory and the network. A typical address starts from a platform setting, takes built-in values
 * for empty parts, gains scheme and port in `BaseAddress`, and gets its folders from
 * `BranchFolder`. The overseas functions put a version folder on the CDNs that the SDK reports, or
 * fall back to the server-list host. Only the text table, the list of hosts already warned about
 * and `GameName` last between calls, and a shutdown hook resets them.
 */
#include "update/UEUpdateUtil.h"

#include "client/RUDavadoUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "files/StringsMap.h"
#include "files/UELanguage.h"
#include "host/object/FrameLoop.h"
#include "host/object/MainThread.h"
#include "host/system/Device.h"
#include "host/text/Text.h"
#include "platform/Platform.h"
#include "platform/sdk/SDKMan.h"
#include "update/ManifestSignature.h"
#include "update/UEConfigCtrl.h"
#include "update/UEUpdate.h"
#include "update/UEUpdateRegionMainland.h"

namespace UE::Update {
namespace {

constexpr char kProgressFileName[] = "progress.txt";
constexpr char kServerManifestFileName[] = "tmpfile";
constexpr char kTextTablePath[] = "Update/Language/UpdateText";
// Inclusive: a device with exactly 700 passes.
constexpr int kLeastMemoryMegabytes = 700;

// Null until a text is first asked for or `SetUpdateTextByLanguage` runs.
Ref<StringsMap> msTextMap;
List<std::string> gPlainHostsReported;

// Statics would otherwise carry over into another run in the same process, with old texts, a
// changed `GameName` and hosts that no longer get their warning.
const FrameHook restoreDefaults(FramePhase::Shutdown, [] {
    msTextMap.Reset();
    gPlainHostsReported.Clear();
    UEUpdateUtil::GameName = UEUpdateUtil::DefaultGameName;
});

// Host and port as the settings give them. The host may still carry a scheme in front and a path
// behind, which `BaseAddress` sorts out.
struct Endpoint {
    std::string host;
    std::string port;

    bool IsSecure() const { return Text::StartsWithIgnoreCase(host, UEUpdateUtil::HTTPS_STR); }
    /// Each empty part comes from `fallback`.
    Endpoint Or(const Endpoint& fallback) const {
        // The parts are filled separately: a setting with a host but no port keeps its host and
        // takes only the fallback's port.
        return {host.empty() ? fallback.host : host, port.empty() ? fallback.port : port};
    }
};

/// Once a run for each host: without the game's key nothing else stops a stranger on the way. The threaded version
/// check asks for the same hosts as the main thread does, which warns of them.
void WarnIfPlain(const std::string& host) {
    // The thread test comes first because the list has no lock. Entries are compared as whole
    // text, path included.
    if (!IsMainThread() || Text::StartsWithIgnoreCase(host, UEUpdateUtil::HTTPS_STR) ||
        gPlainHostsReported.Contains(host))
        return;
    gPlainHostsReported.Add(host);
    if (!ManifestSignature::IsRequired())
        UELogMan::LogWarning(fmt::format("Updates from {} travel over plain HTTP and are not signed, so anyone on the "
                                         "network can replace the game's scripts. Begin the host setting with "
                                         "\"https://\", or sign the releases.",
                                         host));
}

/// The base address of `wanted`, or of `configured` when only that is secure.
std::string BaseAddress(const Endpoint& wanted, const Endpoint& configured) {
    // The configured endpoint wins as a pair, host and port together, so a secure host is never
    // joined to the port of a plain one. When both are secure, or neither is, `wanted` stands.
    const Endpoint& endpoint = configured.IsSecure() && !wanted.IsSecure() ? configured : wanted;
    const std::string scheme = endpoint.IsSecure() ? UEUpdateUtil::HTTPS_STR : UEUpdateUtil::HTTP_STR;
    const bool namesScheme = Text::StartsWithIgnoreCase(endpoint.host, scheme);
    const std::string host = endpoint.host.substr(namesScheme ? scheme.size() : 0);

    if (!endpoint.IsSecure())
        WarnIfPlain(host);
    return scheme + UEUpdateUtil::AssembleURLAndPort(host, endpoint.port);
}

// `base` has no "/" at its end. With the game name "wexo/802_18" and branch 5, the result is
// `base` followed by "/wexo/802_18/5/".
std::string BranchFolder(const std::string& base, bool usingconfigver) {
    return fmt::format("{}/{}/{}/", base, UEUpdateUtil::GetGameName(), UEUpdateUtil::GetBranchVersion(usingconfigver));
}

// Hands the address back unchanged, so that a return or an `Add` can log in passing.
std::string Logged(std::string_view label, const std::string& address) {
    UELogMan::LogMsg(fmt::format("{}{}", label, address));
    return address;
}

// Empty pieces are dropped, so "a;;b;" gives "a" and "b", and ";" gives an empty list.
List<std::string> SplitCdnList(const std::string& text) {
    return Text::Split(text, ';', Text::EmptyPieces::Drop);
}

// Having no SDK and having an SDK without an answer look the same to the caller: nothing.
std::optional<std::string> AskSdkForCdns() {
    const Handle<SDKMan> sdk = SDKMan::GetInstance();
    return sdk ? sdk->SDKGetGameServerCDNAddr() : std::nullopt;
}

} // namespace

// The name is appended as it is, so the directory must already end in a separator. The same holds
// for the five paths below.
std::string UEUpdateUtil::UPDATE_PROGRESS_FILE() {
    return RUDavadoFileUtil::UPDATE_DIRECTORY() + kProgressFileName;
}

std::string UEUpdateUtil::UPDATE_LOCAL_VERSION_FILE() {
    return RUDavadoFileUtil::UPDATE_DIRECTORY() + VersionName;
}

std::string UEUpdateUtil::UPDATE_TMP_FILE() {
    return RUDavadoFileUtil::UPDATE_DIRECTORY() + kServerManifestFileName;
}

// The progress and temporary files have the same names in both kinds of update; only the directory
// keeps them apart.
std::string UEUpdateUtil::UPDATE_INGAME_PROGRESS_FILE() {
    return RUDavadoFileUtil::UPDATE_INGAME_DIRECTORY() + kProgressFileName;
}

std::string UEUpdateUtil::UPDATE_INGAME_LOCAL_VERSION_FILE() {
    return RUDavadoFileUtil::UPDATE_INGAME_DIRECTORY() + SmallPackageVersionName;
}

std::string UEUpdateUtil::UPDATE_INGAME_TMP_FILE() {
    return RUDavadoFileUtil::UPDATE_INGAME_DIRECTORY() + kServerManifestFileName;
}

std::string UEUpdateUtil::AssembleURLAndPort(const std::string& netAddr, const std::string& port) {
    // Without a "/", `find` gives `npos`, which `min` turns into the length. The port then goes at
    // the end: "host" gives "host:80".
    const size_t path = std::min(netAddr.find('/'), netAddr.size());
    return netAddr.substr(0, path) + ":" + port + netAddr.substr(path);
}

std::string UEUpdateUtil::GetCLBAddress(bool usedefault, bool useusaaddress) {
    const Endpoint builtIn{CLB_DOWNLOAD_URL, CLB_DOWNLOAD_PORT};
    const Endpoint configured = Endpoint{Platform::ServerListUrl, Platform::ServerListPort}.Or(builtIn);
    // `usedefault` outranks `useusaaddress`. Even so, `BaseAddress` goes back to `configured` when
    // that alone is secure.
    Endpoint wanted = usedefault ? builtIn : configured;
    if (!usedefault && useusaaddress) {
        // The out-of-region values replace only parts that the settings fill. A part left empty
        // keeps its built-in value, so a host without a port setting goes out of region on port
        // 80.
        if (!Platform::ServerListUrl.empty())
            wanted.host = PlatformInternal::OutServerListUrl;
        if (!Platform::ServerListPort.empty())
            wanted.port = PlatformInternal::OutServerListPort;
    }
    return Logged("GetCLBAddress: ", BaseAddress(wanted, configured));
}

std::string UEUpdateUtil::GetCDNAddress(bool bdefault, bool usesparecdn) {
    const Endpoint builtIn = usesparecdn ? Endpoint{SECOND_CDN_DOWNLOAD_URL, SECOND_CDN_DOWNLOAD_PORT}
                                         : Endpoint{CDN_DOWNLOAD_URL, CDN_DOWNLOAD_PORT};
    const Endpoint setting = usesparecdn ? Endpoint{Platform::SecondUpdateServerUrl, Platform::SecondUpdateServerPort}
                                         : Endpoint{Platform::UpdateServerUrl, Platform::UpdateServerPort};
    const Endpoint configured = setting.Or(builtIn);
    // `configured` is passed in both cases, so that asking for the default cannot turn a secure
    // setting into a plain address.
    return BaseAddress(bdefault ? builtIn : configured, configured);
}

std::string UEUpdateUtil::GetProductFolder() {
    return Platform::WXMFFileName.empty() ? GameName : Platform::WXMFFileName;
}

std::string UEUpdateUtil::GetGameIDByChannel() {
    return fmt::format("{}_{}", static_cast<int>(Platform::GameID), ApplicationGeneration);
}

std::string UEUpdateUtil::GetGameName() {
    return GetProductFolder() + "/" + GetGameIDByChannel();
}

std::string UEUpdateUtil::GetBranchVersion(bool usingconfigver) {
    // Zero counts as not set.
    if (Platform::BranchVersion != 0)
        return Text::ToString(Platform::BranchVersion);
    if (!usingconfigver)
        return Text::ToString(DefaultBranch);
    // Once the configuration file is asked, a missing or unreadable branch gives "0", not
    // `DefaultBranch`.
    return Text::ToString(Text::ParseUInt(UEConfigCtrl::Get()->BranchVersion.value_or("")).value_or(0));
}

std::string UEUpdateUtil::GetVersionFileAddress(bool bdefault) {
    // Takes the branch from the configuration file unless the platform sets one, so that file has
    // to be loaded before this is called.
    return Logged("GetVersionFileAddress : ", BranchFolder(GetCLBAddress(bdefault, false), true));
}

std::string UEUpdateUtil::GetNoticeAndServerListAddress(bool bdefault) {
    return fmt::format("{}/{}/", GetCLBAddress(bdefault, false), GetGameName());
}

std::string UEUpdateUtil::GetConfigFileAddress(bool bdefault, bool bcheckconfig) {
    const bool outOfRegion = bcheckconfig && !RUDavadoFileUtil::FileExists(UEConfigCtrl::CHECKCONFIGPATH());
    // The branch must not come from the configuration file here, as this is the address that file
    // is fetched from.
    return Logged("GetConfigFileAddress : ", BranchFolder(GetCLBAddress(bdefault, outOfRegion), false));
}

std::string UEUpdateUtil::GetHttpsUrl(const std::string& defineurl, const std::string& defineport) {
    // An empty result means that there is no such address; callers have to test for it.
    if (Platform::UseDebugSet || defineurl.empty() || defineport.empty())
        return {};
    // The port goes behind the whole text, so `defineurl` has to be a bare host without scheme or
    // path.
    return HTTPS_STR + defineurl + ":" + defineport;
}

std::string UEUpdateUtil::GetVersionDefultAddress(const std::string& path) {
    return path;
}

std::string UEUpdateUtil::GetVersionFileName(bool useingame) {
    return VersionName;
}

// Keeps the order of `verstrs`. The folders must end in "/", as nothing is put between folder and
// name.
List<std::string> UEUpdateUtil::GetCombinePath(const List<std::string>& verstrs, const std::string& vername) {
    List<std::string> addresses;
    for (const std::string& folder : verstrs)
        addresses.Add(folder + VersionName);
    return addresses;
}

bool UEUpdateUtil::UsesAmericaCDNLayout() {
    // False only for an overseas editor or PC build that does not have `UseAmericaURL` set.
    return !RUDavadoUtil::IsAmericaEditorOrPC() || PlatformInternal::UseAmericaURL;
}

std::optional<List<std::string>> UEUpdateUtil::GetAmericaDefaultCDNPath() {
    const std::optional<std::string> text = AskSdkForCdns();
    if (!text) {
        UELogMan::LogError("GetAmericaDefaultCDNPath is null");
        return std::nullopt;
    }
    const List<std::string> cdns = SplitCdnList(*text);
    // Text made of separators alone also counts as no answer, so a returned list has at least one
    // entry.
    if (cdns.empty()) {
        UELogMan::LogError("GetAmericaDefaultCDNPath serverpath.Split(';') is null");
        return std::nullopt;
    }
    for (const std::string& cdn : cdns) {
        WarnIfPlain(cdn);
        Logged("GetAmericaDefaultCDNPath cdn is ", cdn);
    }
    return cdns;
}

// The result is used directly in front of a folder name. The server-list base therefore gets a "/"
// here, while an entry from the SDK is used as it comes and must bring its own. Empty when the SDK
// reports none.
std::string UEUpdateUtil::GetAmericaCDNPath() {
    if (Platform::ForceNoSDK)
        return GetCLBAddress(false, false) + "/";
    const List<std::string> cdns = SplitCdnList(AskSdkForCdns().value_or(""));
    if (cdns.empty())
        return {};
    WarnIfPlain(cdns[0]);
    return Logged("GetAmericaCDNPath cdn is ", cdns[0]);
}

std::string UEUpdateUtil::GetAmericaVersionFileVersion() {
    std::string folder;
    // These settings do without the SDK's version and build the name locally: game 802, generation
    // 18, branch 5 and version number 3 give "802_18_5_3". Otherwise the SDK names the folder, and
    // without an answer the name is empty.
    if (PlatformInternal::UseAmericaURL || Platform::ForceNoSDK)
        folder = fmt::format("{}_{}_{}", GetGameIDByChannel(), GetBranchVersion(false),
                             PlatformInternal::AmericaVersionNumber);
    else if (const Handle<SDKMan> sdk = SDKMan::GetInstance())
        folder = sdk->SDKGetCDNVersion().value_or("");
    UELogMan::LogError("GetAmericaVersionFileVersion: " + folder);
    return folder;
}

std::string UEUpdateUtil::GetAmericaVersionFileAddress() {
    const std::string folder = UsesAmericaCDNLayout() ? GetAmericaCDNPath() + GetAmericaVersionFileVersion() + "/"
                                                      : BranchFolder(GetCLBAddress(false, false), false);
    return Logged("GetAmericaVersionFileAddress : ", folder);
}

List<std::string> UEUpdateUtil::GetAmericaVersionFileAllAddress(const std::string& vername) {
    // The SDK is asked only when its CDNs will be used; otherwise a missing answer would be logged
    // as an error for nothing.
    const auto cdns = UsesAmericaCDNLayout() ? GetAmericaDefaultCDNPath() : std::nullopt;
    return GetAmericaVersionAddresses(cdns.value_or(List<std::string>()), vername);
}

List<std::string> UEUpdateUtil::GetAmericaVersionAddresses(const List<std::string>& cdns, const std::string& vername) {
    // This layout ignores `cdns` and always gives one address. Below, an empty `cdns` gives an
    // empty list.
    if (!UsesAmericaCDNLayout()) {
        const std::string address = BranchFolder(GetCLBAddress(false, false), false) + vername;
        return {Logged("GetAmericaVersionFileAddress IsAmericaEditorOrPC : ", address)};
    }
    List<std::string> addresses;
    for (const std::string& cdn : cdns)
        addresses.Add(Logged("GetAmericaVersionFileAddress : ", cdn + GetAmericaVersionFileVersion() + "/" + vername));
    return addresses;
}

// Loads again into the same table. Call it after a change of language, since `GetText` loads only
// when there is no table yet.
void UEUpdateUtil::SetUpdateTextByLanguage() {
    if (!msTextMap)
        msTextMap = New<StringsMap>();
    msTextMap->LoadDataFromResource(
        UELanguage::GetPathByCurLanguage(kTextTablePath, ENUM_LANGUAGE_RES::LANGUAGE_RES_UPDATE));
}

std::optional<std::string> UEUpdateUtil::GetText(const std::string& key) {
    if (!msTextMap)
        SetUpdateTextByLanguage();
    return msTextMap->GetString(key);
}

std::string UEUpdateUtil::FormatText(const std::optional<std::string>& format, const std::string& argument) {
    // A missing format becomes "{0}", which yields the argument itself; a malformed one makes
    // `TryFormat` return nothing, and the argument steps in.
    return Text::TryFormat(format.value_or("{0}"), {argument}).value_or(argument);
}

std::string UEUpdateUtil::GetSizeString(int64_t numbytes, bool appendUnit) {
    const auto bytes = static_cast<float>(numbytes);
    const auto unit = [&](const char* name) { return appendUnit ? name : ""; };
    // Both limits are exclusive, so a size exactly on one stays in the smaller unit: 1048576 gives
    // "1024.0KB" and 1572864 gives "1.5MB".
    if (bytes > MEGABYTE)
        return Text::Fixed(bytes / MEGABYTE, 1) + unit("MB");
    if (bytes > KILOBYTE)
        return Text::Fixed(bytes / KILOBYTE, 1) + unit("KB");
    return Text::ToString(bytes) + unit("B");
}

bool UEUpdateUtil::IsMemeryEnough() {
    return Device::MemoryMegabytes() >= kLeastMemoryMegabytes;
}

bool UEUpdateUtil::IsNetworkReachable() {
    return Device::NetworkReachability() != Reachability::None;
}

bool UEUpdateUtil::IsCurrentNetworkWiFi() {
    // `ForceNoWifi` makes a local network count as a metered one.
    return !PlatformInternal::ForceNoWifi && Device::NetworkReachability() == Reachability::LocalNetwork;
}

Ref<RenderTexture> UEUpdateUtil::GetUpdateRenderTexture() {
    // Tested first, so that the update object is not asked for once the update has ended.
    if (UEUpdate::IsEndUpdate())
        return nullptr;
    // The cast gives null for a region of another kind, which has no movie texture.
    const auto region = As<UEUpdateRegionMainland>(UEUpdate::Get()->GetRegion());
    return region ? region->GetRenderTexture() : nullptr;
}

bool UEUpdateUtil::IsNeedPrepareMovieInIphone() {
    return true;
}

} // namespace UE::Update
