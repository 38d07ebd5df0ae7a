/*
 * Handles the account side of the SDK: it calls the activity to bind or upgrade an account and
 * takes in the messages that report results. A login message is split into fields by ReadAnswer,
 * tested by AcceptLogin, copied into the members by StoreAccount and then announced through
 * RelayText. The other result messages are mostly relayed under a fixed name, with or without
 * their text. Some calls to the activity are guarded here, and others leave an exception to the
 * caller.
 */
#include "platform/sdk/SDKAmerica.h"

#include "client/RUDavadoUtil.h"
#include "platform/sdk/SdkSupport.h"

namespace UEPlatform {
namespace {

// The order is the order of the fields in the answer, as the names serve as indexes into it.
// `FieldCount` must stay last, so that it equals the number of fields, here 6.
enum AnswerField : size_t { PlatformType, UserId, Token, UserName, ChannelId, Gid, FieldCount };

} // namespace

// The base class is reset first, and CheckIfShowToolBar runs last, when the account fields are
// already blank.
void SDKAmerica::Reset() {
    SDKChannel::Reset();
    platformType = userName = channelId = normalData = "";
    CheckIfShowToolBar();
}

void SDKAmerica::InitSuccessCallBack(const SdkText& msg) {
    SDKChannel::InitSuccessCallBack(msg);
    RUDavadoUtil::SubmitAdData("dc_sdk_init", true);
}

void SDKAmerica::InitFailCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("InitFailCallBack! ", msg));
    SDKChannel::InitFailCallBack(msg);
    RUDavadoUtil::SubmitAdData("dc_sdk_init", true);
}

// Only splits the message and changes no member, so LoginSuccessCallBack can still turn the answer
// down before StoreAccount.
SDKChannel::AccountAnswer SDKAmerica::ReadAnswer(const SdkText& msg) const {
    return SplitAnswer(msg, FieldCount, Token);
}

// Reads up to index 5, so the answer must hold all `FieldCount` fields. LoginSuccessCallBack calls
// it only after AcceptLogin has agreed.
void SDKAmerica::StoreAccount(const AccountAnswer& answer) {
    platformType = answer.fields[PlatformType];
    uid = answer.fields[UserId];
    token = answer.fields[Token];
    userName = answer.fields[UserName];
    channelId = answer.fields[ChannelId];
    gid = answer.fields[Gid];
}

// The text is the same for a login and a switch of account.
void SDKAmerica::LogShortAnswer(bool isSwitch) const {
    UELogMan::LogWarning("sdk login success call back data error!");
}

void SDKAmerica::LoginSuccessCallBack(const SdkText& msg) {
    const AccountAnswer answer = ReadAnswer(msg);
    if (!AcceptLogin(answer))
        return;
    // Logs `forLog` and not `msg`, because the message carries the login token.
    UELogMan::LogWarning("SDK LOGIN SUCCESS, MSG = " + answer.forLog);
    StoreAccount(answer);
    UELogMan::LogError(Line("SDK LOGIN SUCCESS, parse data = ", platformType, " ", userName));
    // Comes after StoreAccount, because it sends the `platformType` that was just stored and not
    // the raw message.
    RelayText("SDKLoginSuccessSubmitData", platformType);
    UELogMan::LogError(Line("SDK LOGIN SUCCESS, channelId = ", channelId, "    ", gid));
}

// The message is relayed whatever its form. One without a "|", or without a value, is only logged
// in addition.
void SDKAmerica::LoginFailCallBack(const SdkText& msg) {
    SDKChannel::LoginFailCallBack(msg);
    RelayText("LoginFailCallBack", msg);
    if (!Text::Contains(msg.value_or(""), '|'))
        UELogMan::LogWarning("sdk login fail call back data error");
}

// Logs from the members, so the new account must already be stored when this runs.
void SDKAmerica::OnAccountSwitched() {
    UELogMan::LogWarning(Line("SDK LOGIN SUCCESS, channelId = ", channelId, "    ", gid));
}

// Does not catch an exception from the activity. SDKAccountUpgrade makes the same call with a
// guard around it.
void SDKAmerica::BindAccount(const SdkText& serverId, const SdkText& roleid, const SdkText& roleName,
                             const SdkText& customData) {
    GetJavaObject()->Call("BindAccount", serverId, roleid, roleName, customData);
}

void SDKAmerica::SDKAccountUpgrade(const SdkText& serverid, const SdkText& roleid, const SdkText& rolename,
                                   const SdkText& customdata) {
    UELogMan::LogMsg(Line("SDKAccountUpgrade-serverid: ", serverid, " roleid: ", roleid, " rolename: ", rolename,
                          " customdata: ", customdata));
    TryOrLogException([&] { BindAccount(serverid, roleid, rolename, customdata); });
}

// Success and failure are relayed under the same name, "AccountUpgrade", and only the flag tells
// the receiver which one it was.
void SDKAmerica::AccountUpgradeSuccessCallBack(const SdkText& msg) {
    TryOrLogException([&] {
        RelayText("AccountUpgrade", msg, true);
        UELogMan::LogMsg(Line("AccountUpgradeSuccessCallBack :  ", msg));
    });
}

void SDKAmerica::AccountUpgradeFailCallBack(const SdkText& msg) {
    TryOrLogException([&] {
        RelayText("AccountUpgrade", msg, false);
        UELogMan::LogMsg(Line("AccountUpgradeFailCallBack :  ", msg));
    });
}

void SDKAmerica::SDKBindInfo(const SdkText& pathId) {
    UELogMan::LogError(Line("sdkamericapathId", pathId));
    GetJavaObject()->Call("BindInfo", pathId);
}

// Unguarded, so an exception reaches the caller and is not turned into a false answer.
bool SDKAmerica::SDKIsBindExchange() {
    return GetJavaObject()->Call<bool>("IsBindExchange");
}

bool SDKAmerica::SDKIsBindEmail() {
    return GetJavaObject()->Call<bool>("IsBindEmail");
}

void SDKAmerica::SDKBindEmail() {
    GetJavaObject()->Call("BindEmail");
}

// Only the event is announced and the text of `msg` is dropped, while BindInfoFailCallBack passes
// its text on. The two email callbacks differ in the same way.
void SDKAmerica::BindInfoSuccessCallBack(const SdkText& msg) {
    CallVoidFunc("BindInfoSuccessCallBack");
}

void SDKAmerica::BindInfoFailCallBack(const SdkText& msg) {
    RelayText("BindInfoFailCallBack", msg);
}

void SDKAmerica::BindEmailSuccessCallBack(const SdkText& msg) {
    CallVoidFunc("BindEmailSuccessCallBack");
}

void SDKAmerica::BindEmailFailCallBack(const SdkText& msg) {
    RelayText("BindEmailFailCallBack", msg);
}

// Goes through RelayNumber, where the other callbacks that pass on their message use RelayText.
void SDKAmerica::ErrorReportCallBack(const SdkText& msg) {
    RelayNumber("SDKErrorReportCallBack", msg);
}

} // namespace UEPlatform
