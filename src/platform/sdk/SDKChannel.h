#pragma once

#include "platform/sdk/SDKMan.h"

namespace UEPlatform {

/// What the mainland and the overseas bridge do alike: starting the SDK, logging in and out, leaving and sharing.
class UE_SCRIPT SDKChannel : public SDKMan {
public:
    void Reset() override;
    bool InitSDK() override;
    /// True also when the activity cannot be asked.
    bool IsInitSucced() override;
    bool IsLoginSucced() override;
    void Login() override;
    bool CallLuaIsLoginUIAvailable();
    void SwitchAccount();
    void SDKLogout();
    bool HasSDKExit() override;
    void ExitGame() override;
    bool CanShare() override;
    /// A relative image path is taken from the current folder.
    void Share(const SdkText& title, const SdkText& summary, const SdkText& imageurl) override;

    void InitSuccessCallBack(const SdkText& msg) override;
    void LoginFailCallBack(const SdkText& msg) override;
    void LogoutSuccessCallBack(const SdkText& msg) override;
    void LogoutFailCallBack(const SdkText& msg) override;
    void SwitchAccountSuccessCallBack(const SdkText& msg) override;
    void SwitchAccountFailCallBack(const SdkText& msg) override;
    void ExitGameSuccessCallBack(const SdkText& msg) override;
    void ExitGameFailCallBack(const SdkText& msg) override;
    void ShareInitSuccessCallBack(const SdkText& msg) override;
    void ShareInitFailCallBack(const SdkText& msg) override;
    void ShareSuccessCallBack(const SdkText& msg) override;
    void ShareFailCallBack(const SdkText& msg) override;
    void ShareCancelCallBack(const SdkText& msg) override;

protected:
    /// The answer to a login or to a switch of account.
    struct AccountAnswer {
        std::vector<std::string> fields;
        /// Whether it has every field that the channel sends.
        bool isComplete = false;
        /// The answer without its token.
        std::string forLog;
    };

    SDKChannel() = default;

    static AccountAnswer SplitAnswer(const SdkText& msg, size_t fieldCount, size_t tokenIndex);
    virtual AccountAnswer ReadAnswer(const SdkText& msg) const = 0;
    virtual void StoreAccount(const AccountAnswer& answer) = 0;
    /// Logs the channel's line for an answer that lacks fields.
    virtual void LogShortAnswer(bool isSwitch) const = 0;
    /// The first steps of every login answer. One that lacks fields is handled as a failed login, and gives false.
    bool AcceptLogin(const AccountAnswer& answer);
    /// After a switch, between storing the new account and the return to login.
    virtual void OnAccountSwitched() {}

    /// Starts the time-out, and makes the activity's call `method` if the SDK is ready.
    void RequestLogin(const std::string& method, const std::string& logLine, bool alsoWhenLoggedIn);
    /// Whether the SDK is ready and, if that is needed, logged in. Logs an error in the name of `operation` otherwise.
    bool Allows(const std::string& operation, bool needsLogin) const;
    bool AllowsPurchase(const UEPayInfo& payInfo) const;

private:
    void MarkLoggedIn();
};

} // namespace UEPlatform
