/*
 * Carries the game's requests to the mainland channel's SDK by calling methods of the host's
 * activity by name, and takes in the answers that come back as messages. Outgoing calls first pass
 * a readiness or permission check, and exceptions are turned into log lines. Incoming account
 * answers are read by position and end up in the token, gid, channelId and uid fields inherited
 * from SDKMan. The init answer supplies gid and channelId first, and a later accepted login
 * overwrites both.
 */
#include "platform/sdk/SDKMainland.h"

#include "platform/sdk/SdkSupport.h"
#include "platform/sdk/UEPayInfo.h"

namespace UEPlatform {
namespace {

// Positions of the fields in an account answer. FieldCount comes last, so its value, 4, is the
// number of fields; a new field must go before it, and the order must match the SDK's text.
enum AnswerField : size_t { Token, Gid, ChannelId, UserId, FieldCount };

// Counted over the life of the bridge, because neither Reset nor a later failure sets the counter
// back.
constexpr int kMostShareInitRetries = 3;

// Null and empty are merged here, so the receiver sees one marker for both.
std::string OrNone(const SdkText& text) {
    return text && !text->empty() ? *text : "none";
}

// A value outside the three named ones, such as a number cast by a caller, leaves the switch and
// is printed by the general helper.
std::string NameOf(RoleInfoSendType type) {
    switch (type) {
    case RoleInfoSendType::INFO_CHANGE: return "INFO_CHANGE";
    case RoleInfoSendType::LOGIN: return "LOGIN";
    case RoleInfoSendType::CREATE_NEW_ROLE: return "CREATE_NEW_ROLE";
    }
    return Printed(type);
}

} // namespace

// The base runs first so that its own reset cannot undo the "0" set here. From then on channelId
// holds "0" instead of null until an init or login answer replaces it.
void SDKMainland::Reset() {
    SDKChannel::Reset();
    channelId = "0";
    CheckIfShowToolBar();
}

// The text is cut at commas: "12,34,x" gives gid "12" and channelId "34", and further fields are
// ignored. A null message counts as empty and fails the size check. The base has handled the
// message by then, so a short answer costs only these two fields, which keep their old values.
void SDKMainland::InitSuccessCallBack(const SdkText& msg) {
    SDKChannel::InitSuccessCallBack(msg);
    const std::vector<std::string> fields = Text::Split(msg.value_or(""), ',');
    if (fields.size() < 2) {
        UELogMan::LogWarning("sdk init call back data error!");
        return;
    }
    gid = fields[0];
    channelId = fields[1];
    UELogMan::LogMsg(Line("InitSuccessCallBack succed gid: ", gid, " pid: ", channelId));
}

// Calls made before the SDK is ready are dropped, not queued. A failure of the activity ends in
// the log, so reporting a step cannot interrupt the game flow that called it.
void SDKMainland::DataBreakPoint(const SdkText& type, const SdkText& extension) {
    if (!isSDKInitOver)
        return;
    try {
        GetJavaObject()->Call("SDKDataBreakPoint", OrNone(type), OrNone(extension));
    } catch (const std::exception& error) {
        UELogMan::LogWarning("DataBreakPoint error!");
        UELogMan::LogException(error);
    }
}

void SDKMainland::LogoutChangeAccount() {
    RequestLogin("SDKChangeAccount", "SDK LogoutChangeAccount!", false);
}

// Passes the splitter the expected number of fields, 4, and the position of the token, 0.
SDKChannel::AccountAnswer SDKMainland::ReadAnswer(const SdkText& msg) const {
    return SplitAnswer(msg, FieldCount, Token);
}

// Indexes up to position 3, so the answer must hold all four fields. LoginSuccessCallBack ensures
// this order by storing only after AcceptLogin has agreed.
void SDKMainland::StoreAccount(const AccountAnswer& answer) {
    token = answer.fields[Token];
    gid = answer.fields[Gid];
    channelId = answer.fields[ChannelId];
    uid = answer.fields[UserId];
}

void SDKMainland::LogShortAnswer(bool isSwitch) const {
    UELogMan::LogWarning(isSwitch ? "sdk switch account call back data error!" : "sdk login call back data error!");
}

// A refused answer stops here, before the scripts or the stored account are touched. CallVoidFunc
// throws when the scripts lack the function, and in that case the account is not stored either.
void SDKMainland::LoginSuccessCallBack(const SdkText& msg) {
    const AccountAnswer answer = ReadAnswer(msg);
    if (!AcceptLogin(answer))
        return;
    // The scripts hear of it before the account is stored.
    CallVoidFunc("SDKLoginSuccessSubmitData");
    // Uses the answer's own log text instead of msg, because msg carries the token field.
    UELogMan::LogWarning("SDK LOGIN SUCCESS, MSG = " + answer.forLog);
    StoreAccount(answer);
}

void SDKMainland::BackToGameLogin() {}

void SDKMainland::SQPersonal() {
    UELogMan::LogMsg("SQPersonal!");
    if (Allows("SQPersonal", false))
        TryOrLogException([&] { GetJavaObject()->Call("SDKShowPersonal"); });
}

// Overrides the default without calling the activity; role data travels through the three Submit
// methods below.
void SDKMainland::LoginRoleInfo(RoleInfoSendType sendType, int64_t roleid, const SdkText& rolename, uint8_t rolelevel,
                                int64_t roleleagueid, const SdkText& rolecreatetime, const SdkText& roleleveltime) {
    UELogMan::LogWarning(Line("SDK LOGIN ROLE INFO ! already init over = ", isSDKInitOver,
                              " already login success = ", isLoginSuccess, " roleid = ", roleid, " rolename", rolename,
                              " rolelevel", rolelevel, " roleleagueid", roleleagueid, " SEND TYPE = ", NameOf(sendType),
                              " rolecreatetime = ", rolecreatetime, " roleleveltime = ", roleleveltime));
}

// The ten texts are matched by position, so their order must stay that of the activity's
// SDKCreateRole. Null is handed on as it is, without the "none" that DataBreakPoint puts in.
void SDKMainland::SubmitCreateRoleInfo(const SdkText& serverId, const SdkText& serverName, const SdkText& roleId,
                                       const SdkText& roleName, const SdkText& roleLevel, const SdkText& balance,
                                       const SdkText& partyName, const SdkText& vipLevel, const SdkText& createTime,
                                       const SdkText& levelTime) {
    if (!Allows("SubmitCreateRoleInfo", false))
        return;
    TryOrLogException([&] {
        GetJavaObject()->Call("SDKCreateRole", serverId, serverName, roleId, roleName, roleLevel, balance, partyName,
                              vipLevel, createTime, levelTime);
    });
}

// Takes thirteen parameters and sends ten: createroleTime and roleLevelTime follow vipLevel as the
// ninth and tenth, the same places the creation time and level time have in SubmitCreateRoleInfo.
void SDKMainland::SubmitRoleInfo(const SdkText& serverId, const SdkText& serverName, const SdkText& roleId,
                                 const SdkText& roleName, const SdkText& roleLevel, const SdkText& balance,
                                 const SdkText& partyName, const SdkText& vipLevel, const SdkText& extkey,
                                 const SdkText& extvalue, int count, const SdkText& createroleTime,
                                 const SdkText& roleLevelTime) {
    if (!Allows("SubmitRoleInfo", true))
        return;
    TryOrLogException([&] {
        GetJavaObject()->Call("SDKSubmitData", serverId, serverName, roleId, roleName, roleLevel, balance, partyName,
                              vipLevel, createroleTime, roleLevelTime);
    });
}

// Same argument order as SubmitCreateRoleInfo, under another method name; a change to one list
// usually concerns all three.
void SDKMainland::SubmitUpgradeRoleInfo(const SdkText& serverId, const SdkText& serverName, const SdkText& roleId,
                                        const SdkText& roleName, const SdkText& roleLevel, const SdkText& balance,
                                        const SdkText& partyName, const SdkText& vipLevel, const SdkText& createTime,
                                        const SdkText& levelTime) {
    if (!Allows("SubmitUpgradeRoleInfo", true))
        return;
    TryOrLogException([&] {
        GetJavaObject()->Call("SDKUpgradeData", serverId, serverName, roleId, roleName, roleLevel, balance, partyName,
                              vipLevel, createTime, levelTime);
    });
}

// The order is logged before the permission check, so a refused purchase leaves a trace too. The
// return inside the lambda ends the whole purchase, since nothing follows it.
void SDKMainland::Purchase(const Ref<UEPayInfo>& payInfo) {
    TryOrLogError("Pay, e = ", [&] {
        const UEPayInfo& order = *payInfo;
        UELogMan::LogWarning(Line("SDK Pay, roleID= ", order.roleId, " roleName= ", order.roleName,
                                  " serverID= ", order.serverId, " serverName= ", order.serverName,
                                  " itemID= ", order.itemId, " itemName= ", order.itemName, " itemDes= ", order.itemDes,
                                  " price= ", order.price, " buyNum= ", order.buyNum, " currency= ", order.currency,
                                  " rate= ", order.rate, " curCash= ", order.curCash));
        if (!AllowsPurchase(order))
            return;
        // Matched by position, with a fixed text in the sixth place. The item's id, description,
        // count and the current cash are logged above but not sent.
        GetJavaObject()->Call("SDKPay", order.inOrderId, order.itemName, order.currency, order.serverId,
                              order.serverName, std::string("ext"), order.roleId, order.roleName, order.rank,
                              order.price, order.rate);
    });
}

// Nothing is relayed to the scripts from here or from PayFailCallBack; the outcome of a payment is
// visible only in the log.
void SDKMainland::PaySuccessCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("PaySuccessCallBack----", msg));
}

void SDKMainland::PayFailCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("PayFailCallBack----", msg));
}

// The base sees each failure, including those past the limit. Starting from 0, the first three
// failures each ask again and the fourth returns early. The counter rises before the call, so an
// attempt that throws is used up as well.
void SDKMainland::ShareInitFailCallBack(const SdkText& msg) {
    SDKChannel::ShareInitFailCallBack(msg);
    if (mShareInitRetries >= kMostShareInitRetries)
        return;
    ++mShareInitRetries;
    TryOrLogError("ShareInitFailCallBack, e = ", [&] { GetJavaObject()->Call("ShareInit"); });
}

// A fixed answer that does not ask the activity. Real levels reach the scripts through the
// BatterCallBack message instead.
float SDKMainland::SDKGetBatterPct() {
    UELogMan::LogMsg("SDKGetBatterPct currentBatter: 0");
    return 0;
}

} // namespace UEPlatform
