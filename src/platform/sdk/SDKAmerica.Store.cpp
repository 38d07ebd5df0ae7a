/*
 * Sends purchases, gift codes, rewards and product queries to the activity, and relays their
 * results to the scripts. Only a purchase is checked first: it needs an order, a ready SDK and a
 * login, and its call is guarded against exceptions. Payment and product results share one script
 * function per pair with a success flag, while gift codes are relayed as numbers.
 */
#include "platform/sdk/SDKAmerica.h"

#include "platform/sdk/SdkSupport.h"
#include "platform/sdk/UEPayInfo.h"

namespace UEPlatform {

void SDKAmerica::Purchase(const Ref<UEPayInfo>& payInfo) {
    if (!payInfo) {
        UELogMan::LogError("Pay error !! payInfo is null!");
        return;
    }
    const UEPayInfo& order = *payInfo;
    // AllowsPurchase logs the reason itself, so nothing more is reported here.
    if (!AllowsPurchase(order))
        return;
    // A null or empty ext1 is sent as the text "false", so the activity always gets a filled
    // argument; an ext1 of "abc" is sent as "abc".
    const std::string extra = order.ext1 && !order.ext1->empty() ? *order.ext1 : "false";
    TryOrLogError("Pay, e = ", [&] {
        GetJavaObject()->Call("SDKPay", order.serverId, order.buyNum, order.itemId, order.roleId, extra,
                              order.inOrderId);
    });
}

void SDKAmerica::SDKGetVipLevel(const SdkText& serverID, const SdkText& roleID) {
    UELogMan::LogError(Line("SDKGetVipLevel serverID: ", serverID, ", roleID: ", roleID));
    GetJavaObject()->Call("GetVIPLevel", serverID, roleID);
}

void SDKAmerica::SDKClaimReward(const SdkText& serverid, const SdkText& roleid, const SdkText& pathid) {
    GetJavaObject()->Call("ClaimReward", serverid, roleid, pathid);
}

void SDKAmerica::SDKQueryProduct() {
    GetJavaObject()->Call("SDKQueryProduct");
}

void SDKAmerica::GetGiftCode(const SdkText& serverId, const SdkText& roleId, const SdkText& code) {
    GetJavaObject()->Call("GetGiftCode", serverId, roleId, code);
}

void SDKAmerica::PaySuccessCallBack(const SdkText& msg) {
    RelayText("PaySuccessCallBack", msg, true);
    UELogMan::LogWarning(Line("PaySuccessCallBack----", msg));
}

// Relayed to the same script function as a success. The false is what marks the payment as failed.
void SDKAmerica::PayFailCallBack(const SdkText& msg) {
    RelayText("PaySuccessCallBack", msg, false);
    UELogMan::LogWarning(Line("PayFailCallBack----", msg));
}

void SDKAmerica::QueryProductSuccessCallBack(const SdkText& msg) {
    RelayText("SDKGetProductsCallBack", msg, true);
    UELogMan::LogMsg(Line("QueryProductSuccessCallBack : ", msg));
}

void SDKAmerica::QueryProductFailCallBack(const SdkText& msg) {
    RelayText("SDKGetProductsCallBack", msg, false);
    UELogMan::LogMsg(Line("QueryProductFailCallBack :", msg));
}

void SDKAmerica::GiftBagSuccessCallBack(const SdkText& msg) {
    UELogMan::LogMsg(Line("GiftBagSuccessCallBack : ", msg));
    RelayNumber("SDKCheckGiftCodeCallBack", msg);
}

// No flag is passed for either outcome, so the scripts have only the number to tell them apart.
void SDKAmerica::GiftBagFailCallBack(const SdkText& msg) {
    UELogMan::LogError(Line("GiftBagFailCallBack : ", msg));
    RelayNumber("SDKCheckGiftCodeCallBack", msg);
}

void SDKAmerica::ClaimRewardSuccessCallBack(const SdkText& msg) {
    CallVoidFunc("ClaimRewardSuccessCallBack");
}

void SDKAmerica::ClaimRewardFailCallBack(const SdkText& msg) {
    RelayText("ClaimRewardFailCallBack", msg);
}

void SDKAmerica::GetVipLevelSuccessCallback(const SdkText& msg) {
    RelayText("GetVipLevelSuccessCallback", msg);
}

void SDKAmerica::GetVipLevelFailCallback(const SdkText& msg) {
    RelayText("GetVipLevelFailCallback", msg);
}

} // namespace UEPlatform
