#pragma once

#include "platform/sdk/SDKChannel.h"

namespace UEPlatform {

/// The bridge of the mainland channel. The client does not create it; a build may attach it to "SDKMan" instead.
class UE_SCRIPT SDKMainland : public SDKChannel {
public:
    void Reset() override;
    /// Only once the SDK is ready. An empty text is sent as "none".
    void DataBreakPoint(const SdkText& type, const SdkText& extension) override;
    /// Only logs.
    void LoginRoleInfo(RoleInfoSendType sendType, int64_t roleid, const SdkText& rolename, uint8_t rolelevel,
                       int64_t roleleagueid, const SdkText& rolecreatetime, const SdkText& roleleveltime) override;
    void Purchase(const Ref<UEPayInfo>& payInfo) override;
    float SDKGetBatterPct() override;

    /// Asks for another account while none is logged in.
    void LogoutChangeAccount();
    /// Opens the SDK's personal page.
    void SQPersonal();
    void SubmitCreateRoleInfo(const SdkText& serverId, const SdkText& serverName, const SdkText& roleId,
                              const SdkText& roleName, const SdkText& roleLevel, const SdkText& balance,
                              const SdkText& partyName, const SdkText& vipLevel, const SdkText& createTime,
                              const SdkText& levelTime);
    /// `extkey`, `extvalue` and `count` are not sent.
    void SubmitRoleInfo(const SdkText& serverId, const SdkText& serverName, const SdkText& roleId,
                        const SdkText& roleName, const SdkText& roleLevel, const SdkText& balance,
                        const SdkText& partyName, const SdkText& vipLevel, const SdkText& extkey,
                        const SdkText& extvalue, int count, const SdkText& createroleTime,
                        const SdkText& roleLevelTime);
    void SubmitUpgradeRoleInfo(const SdkText& serverId, const SdkText& serverName, const SdkText& roleId,
                               const SdkText& roleName, const SdkText& roleLevel, const SdkText& balance,
                               const SdkText& partyName, const SdkText& vipLevel, const SdkText& createTime,
                               const SdkText& levelTime);
    /// Has no effect.
    void BackToGameLogin();

    void InitSuccessCallBack(const SdkText& msg) override;
    /// Asks again, a few times.
    void ShareInitFailCallBack(const SdkText& msg) override;
    void LoginSuccessCallBack(const SdkText& msg) override;
    void PaySuccessCallBack(const SdkText& msg) override;
    void PayFailCallBack(const SdkText& msg) override;

protected:
    AccountAnswer ReadAnswer(const SdkText& msg) const override;
    void StoreAccount(const AccountAnswer& answer) override;
    void LogShortAnswer(bool isSwitch) const override;

private:
    int mShareInitRetries = 0;
};

} // namespace UEPlatform
