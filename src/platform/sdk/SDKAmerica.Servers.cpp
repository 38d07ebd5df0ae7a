/*
 * Passes requests about servers, push data and the notice to the activity, and relays the answers
 * to the scripts. A request names its activity method by a string and forwards its arguments. The
 * callback methods take a text and hand it to a script function, mostly with a flag for success or
 * failure. The notice takes a longer path: the activity gives an address, StartLoadNoticeFile
 * starts a download, FinishDown reads the file, and Callback reports to the scripts. The notice
 * and its download count are the state kept here.
 */
#include "platform/sdk/SDKAmerica.h"

#include "client/RUDavadoRoot.h"
#include "files/UEEditTextFile.h"
#include "host/stream/LineReader.h"
#include "platform/Platform.h"
#include "platform/sdk/SdkSupport.h"
#include "update/http/KelvoHttpDownload.h"

#include <filesystem>

namespace UEPlatform {
namespace {

constexpr int kHttpOk = 200;
// Stands in for whatever status the download ended with, so Callback learns that it failed but not
// why.
constexpr int kDownloadFailed = -1;
constexpr int kNoticeTimeOutSeconds = 30;
constexpr char kNoticeFile[] = "notice.txt";

/// Null for a file that is empty or cannot be read.
SdkText ReadNotice(const std::string& path) {
    // Stays empty if the file does not open or the read throws, so those cases and an empty file
    // all end as the same null.
    std::string text;
    TryOrLogException([&] {
        const auto file = New<UEEditTextFile>();
        if (file->Open(path, OPEN_MODE::OPEN_READ))
            text = file->Reader->ReadToEnd();
        file->Close();
    });
    return text.empty() ? SdkText() : text;
}

} // namespace

// The exception is logged and not passed on, so a result of 0 can mean either that the activity
// answered 0 or that the call failed.
int SDKAmerica::SDKGetGameStatus() {
    int status = 0;
    TryOrLogException([&] { status = GetJavaObject()->Call<int>("SDKGetGameStatus"); });
    return status;
}

std::string SDKAmerica::NOTICE_LOCAL_DIRECTORY() {
    return RUDavadoRoot::PersistentDataPath() + "/";
}

void SDKAmerica::SDKGetNotice() {
    StartLoadNoticeFile(GetJavaObject()->CallText("SDKGetNotice"));
}

// A null or empty address starts no download. The scripts are still called at once, with a null
// text and false, so that a script waiting for the notice gets an answer.
void SDKAmerica::StartLoadNoticeFile(const SdkText& notice) {
    if (!notice || notice->empty()) {
        RelayText("GetNoticeCallBack", std::nullopt, false);
        return;
    }
    const auto download = New<UE::Update::UEHttpDownloadParam>();
    download->URL = *notice;
    // The count is raised before use, so the first download writes to notice.txt.1 and the second
    // to notice.txt.2. Two downloads under way at once therefore never write to the same file.
    download->LocalPath = Line(NOTICE_LOCAL_DIRECTORY(), kNoticeFile, ".", ++mNoticeDownloadCount);
    download->Timeout = kNoticeTimeOutSeconds;
    // The scripts get the notice whole, as one text.
    download->MostBytes = Platform::RequestBytesLimit;
    // The download reports to this bridge, and FinishDown gets the parameter object back with its
    // status code and local path.
    download->OnFinish = {this, &SDKAmerica::FinishDown};
    UE::Update::KelvoHttpDownload::Instance()->StartDownLoad(download);
}

void SDKAmerica::FinishDown(const Ref<UE::Update::UEHttpDownloadParam>& param) {
    // The text is handed over even when it cannot be kept, so file errors are of no interest.
    std::error_code ignored;
    if (param->ResponseCode != kHttpOk) {
        // Whatever was written under the numbered name is deleted, while a notice.txt kept from an
        // earlier download stays as it was.
        std::filesystem::remove(param->LocalPath, ignored);
        Callback(kDownloadFailed, "error");
        return;
    }
    // The text is read under the numbered name, so this has to come before the rename, after which
    // that path no longer exists.
    const SdkText notice = ReadNotice(param->LocalPath);
    // Replaces the notice.txt of an earlier download. If the rename fails, the text already read
    // still goes to the scripts.
    std::filesystem::rename(param->LocalPath, NOTICE_LOCAL_DIRECTORY() + kNoticeFile, ignored);
    Callback(kHttpOk, notice);
}

// Counts as a notice only with code 200 and a text that is not null. Code 200 with an unreadable
// file gives the scripts null and false, and code -1 gives them "error" and false. In both cases
// mNoticeData keeps the previous notice.
void SDKAmerica::Callback(int code, const SdkText& str) {
    const bool isNotice = code == kHttpOk && str;
    if (isNotice)
        mNoticeData = str;
    RelayText("GetNoticeCallBack", str, isNotice);
}

SdkText SDKAmerica::SDKGetCDNVersion() {
    return GetJavaObject()->CallText("SDKGetCDNVersion");
}

SdkText SDKAmerica::SDKGetGameServerCDNAddr() {
    return GetJavaObject()->CallText("SDKGetGameServerCDNAddr");
}

void SDKAmerica::SDkRequireOldUserServer(const SdkText& columns) {
    GetJavaObject()->Call("SDKRequireOldUserServer", columns);
}

void SDKAmerica::SDKGetServer(const SdkText& serverid, const SdkText& utc, const SdkText& columns,
                              const SdkText& pagenum, const SdkText& limit) {
    GetJavaObject()->Call("SDKGetServer", serverid, utc, columns, pagenum, limit);
}

void SDKAmerica::SDKGetCommServer(const SdkText& columns) {
    GetJavaObject()->Call("SDKGetCommServer", columns);
}

void SDKAmerica::GetCrossServer(const SdkText& serverid, const SdkText& utc, const SdkText& columns,
                                const SdkText& pagenum, const SdkText& limit) {
    GetJavaObject()->Call("SDKUpCrossServer", serverid, utc, columns, pagenum, limit);
}

bool SDKAmerica::SDKGetCheckUpdate() {
    return GetJavaObject()->Call<bool>("SDKGetCheckUpdate");
}

void SDKAmerica::ConnectServer(const SdkText& serverId, const SdkText& roleId, const SdkText& roleName,
                               const SdkText& job, const SdkText& level, const SdkText& img, bool isMultiplex) {
    GetJavaObject()->Call("SDKUpSelectServer", serverId, roleId, roleName, job, level, img);
}

// Uses the same activity method name as ConnectServer. The two calls differ in their arguments:
// three texts here, six there.
void SDKAmerica::SDKUpSelectServer(const SdkText& serverid, const SdkText& roleid, const SdkText& rolename) {
    GetJavaObject()->Call("SDKUpSelectServer", serverid, roleid, rolename);
}

void SDKAmerica::OperateServerData(const SdkText& serverId, const SdkText& roleId, const SdkText& status) {
    GetJavaObject()->Call("OperateServerData", serverId, roleId, status);
}

void SDKAmerica::SDKSavePushData(int pushtype, const SdkText& title, const SdkText& msg, int64_t time, int UTC,
                                 int dataType, const SdkText& className) {
    GetJavaObject()->Call("SDKSavePushData", pushtype, title, msg, time, UTC, dataType, className);
}

void SDKAmerica::SDKDeletPushData() {
    GetJavaObject()->Call("SDKDeletPushData");
}

void SDKAmerica::ServerOldUserSuccessCallBack(const SdkText& msg) {
    RelayText("SDKGetUserServersCallBack", msg, true);
    UELogMan::LogMsg(Line("ServerOldUserSuccessCallBack : ", msg));
}

// Both outcomes arrive in one script function, and only the flag tells the scripts whether msg is
// an answer or an error.
void SDKAmerica::ServerOldUserFailCallBack(const SdkText& msg) {
    RelayText("SDKGetUserServersCallBack", msg, false);
    UELogMan::LogError(Line("ServerOldUserFailCallBack", msg));
}

void SDKAmerica::ServerSuccessCallBack(const SdkText& msg) {
    RelayText("SDKGetServersCallBack", msg, true);
}

void SDKAmerica::ServerFailCallBack(const SdkText& msg) {
    RelayText("SDKGetServersCallBack", msg, false);
}

void SDKAmerica::CommendServerSuccessCallBack(const SdkText& msg) {
    RelayText("SDKGetRecommandServerCallBack", msg, true);
}

void SDKAmerica::CommendServerFailCallBack(const SdkText& msg) {
    RelayText("SDKGetRecommandServerCallBack", msg, false);
}

void SDKAmerica::CrossServerSuccessCallBack(const SdkText& msg) {
    RelayText("CrossServerSuccessCallBack", msg, true);
}

// Goes to the script function named for success on purpose of the flag: false marks the failure,
// so renaming the string would cut the scripts off.
void SDKAmerica::CrossServerFailCallBack(const SdkText& msg) {
    RelayText("CrossServerSuccessCallBack", msg, false);
}

void SDKAmerica::ReportSelectServerSuccessCallBack(const SdkText& msg) {
    RelayText("ReportSelectServerCallBack", msg);
}

void SDKAmerica::ReportSelectServerFailCallBack(const SdkText& msg) {
    RelayText("ReportSelectServerCallBack", msg);
}

} // namespace UEPlatform
