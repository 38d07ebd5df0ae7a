/*
 * Runs the life of a channel session: start the SDK, log in, switch or log out, share and exit.
 * Each request is sent to the activity, and the matching callback later changes the state. The
 * flags isSDKInitOver and isLoginSuccess steer this: Allows and AllowsPurchase test them before a
 * request, and Reset clears the login part. Answers to a login or a switch are split first, so
 * that the token stays out of the log, and then accepted only if they are complete.
 */
#include "platform/sdk/SDKChannel.h"

#include "client/RUDavadoUtil.h"
#include "platform/sdk/SdkSupport.h"
#include "platform/sdk/UEPayInfo.h"

#include <filesystem>

namespace UEPlatform {
namespace {

/// What the scripts get as the failure of a login whose answer lacks fields. The answer itself may hold a token.
constexpr char kShortAnswerFailure[] = "-1|login answer is incomplete";

} // namespace

// Clears the account and login state. It leaves isSDKInitOver alone, so a logout does not by
// itself call for a new InitSDK.
void SDKChannel::Reset() {
    SDKMan::Reset();
    uid = token = "";
    isLineFirstLogin = isLoginSuccess = false;
}

// True means that the request was sent or that the SDK was ready before, not that it is ready now;
// that comes with InitSuccessCallBack. False means that the channel SDK is not in use or that the
// call threw.
bool SDKChannel::InitSDK() {
    if (!RUDavadoUtil::IsUseChannelSDK())
        return false;
    UELogMan::LogWarning("SDK INIT!");
    if (isSDKInitOver) {
        UELogMan::LogWarning("SDK already INIT!");
        return true;
    }
    if (!TryOrLogError("Init, e = ", [&] { GetJavaObject()->Call("SDKInit"); }))
        return false;
    DataBreakPoint("Game_Before_SDK_Init", "");
    return true;
}

bool SDKChannel::IsInitSucced() {
    bool ready = true;
    if (const Ref<Activity> activity = GetJavaObject())
        TryOrLogError("IsInitSucced, e = ", [&] { ready = activity->Call<bool>("IsInitSucced"); });
    return ready;
}

void SDKChannel::InitSuccessCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("SDK INIT SUCCESS! ", msg));
    DataBreakPoint("Game_Receive_SDK_Init_Success", std::nullopt);
    isSDKInitOver = isSDKInitBefore = true;
}

bool SDKChannel::IsLoginSucced() {
    return isLoginSuccess;
}

bool SDKChannel::CallLuaIsLoginUIAvailable() {
    return CallValueFunc<bool>("IsLoginUIAvailable");
}

void SDKChannel::Login() {
    // The true sends the call even when a login already succeeded.
    RequestLogin("SDKLogin", "SDK LOGIN!", true);
}

// The time-out starts before any check. When the SDK is not ready, isDoingLogin is cleared and no
// call is made. When it is ready and already logged in, isDoingLogin is cleared too, but the call
// still goes out if alsoWhenLoggedIn is true.
void SDKChannel::RequestLogin(const std::string& method, const std::string& logLine, bool alsoWhenLoggedIn) {
    StartLoginTimeOut();
    UELogMan::LogWarning(logLine);
    const bool sent = TryOrLogError("Login, e = ", [&] {
        // Asks the activity afresh, so a login can go ahead even if InitSuccessCallBack has not
        // set the flag.
        isSDKInitOver = IsInitSucced();
        UELogMan::LogWarning(
            Line("SDK LOGIN! already init over = ", isSDKInitOver, " already login successed = ", isLoginSuccess));
        if (!isSDKInitOver || isLoginSuccess)
            isDoingLogin = false;
        if (isSDKInitOver && (alsoWhenLoggedIn || !isLoginSuccess))
            GetJavaObject()->Call(method);
    });
    // The exception may have come before the flag was cleared above, and a login that was never
    // sent must not count as under way.
    if (!sent)
        isDoingLogin = false;
}

// Needs tokenIndex below fieldCount, or the erase could run past the end. With a count of 3 and
// index 1, "7,abc,x" gives three fields and the log text "7,x". "7,abc" is incomplete and leaves
// forLog empty. Extra fields still count as complete.
SDKChannel::AccountAnswer SDKChannel::SplitAnswer(const SdkText& msg, size_t fieldCount, size_t tokenIndex) {
    AccountAnswer answer;
    answer.fields = Text::Split(msg.value_or(""), ',');
    answer.isComplete = answer.fields.size() >= fieldCount;

    // With a field missing, there is no telling which one is the token.
    if (answer.isComplete) {
        // A copy, because the token has to stay in fields for StoreAccount.
        std::vector<std::string> harmless = answer.fields;
        harmless.erase(harmless.begin() + static_cast<std::ptrdiff_t>(tokenIndex));
        answer.forLog = Text::Join(harmless, ",");
    }
    return answer;
}

bool SDKChannel::AcceptLogin(const AccountAnswer& answer) {
    if (!answer.isComplete) {
        LogShortAnswer(false);
        LoginFailCallBack(kShortAnswerFailure);
        return false;
    }
    // Gets the text without the token, not the raw answer.
    SDKMan::LoginSuccessCallBack(answer.forLog);
    MarkLoggedIn();
    return true;
}

void SDKChannel::MarkLoggedIn() {
    // The exchange sets the flag and gives its old value, so the tool bar check runs only on the
    // change from logged out to logged in. A repeated success just logs.
    if (std::exchange(isLoginSuccess, true))
        UELogMan::LogMsg("SDKMan LoginSuccessCallBack");
    else
        CheckIfShowToolBar();
    DataBreakPoint("Game_SDK_Login_Success_Call", std::nullopt);
}

void SDKChannel::LoginFailCallBack(const SdkText& msg) {
    SDKMan::LoginFailCallBack(msg);
    UELogMan::LogWarning(Line("SDK LOGIN FAILED, MSG = ", msg));
}

// With needsLogin false, a ready SDK is enough; with true, a finished login is required as well.
bool SDKChannel::Allows(const std::string& operation, bool needsLogin) const {
    if (isSDKInitOver && (isLoginSuccess || !needsLogin))
        return true;
    UELogMan::LogError(Line(operation, " error!  isSDKInitOver: ", isSDKInitOver, " isLoginSuccess: ", isLoginSuccess));
    return false;
}

bool SDKChannel::AllowsPurchase(const UEPayInfo& payInfo) const {
    if (isSDKInitOver && isLoginSuccess)
        return true;
    UELogMan::LogError(Line("Pay error! itemId: ", payInfo.itemId, " isSDKInitOver: ", isSDKInitOver,
                            " isLoginSuccess: ", isLoginSuccess));
    return false;
}

void SDKChannel::SwitchAccount() {
    UELogMan::LogMsg("SwitchAccount!");
    if (Allows("SwitchAccount", true))
        TryOrLogException([&] { GetJavaObject()->Call("SwitchAccountLogin"); });
}

void SDKChannel::SwitchAccountSuccessCallBack(const SdkText& msg) {
    const AccountAnswer answer = ReadAnswer(msg);
    UELogMan::LogWarning("SwitchAccountSuccessCallBack----" + answer.forLog);
    // An answer that arrives after a logout is dropped, since there is no session left to switch.
    if (!isLoginSuccess)
        return;
    // Has to come before MarkLoggedIn and StoreAccount, as it clears the login flag, uid and
    // token. It also makes MarkLoggedIn treat the switch as a first login and check the tool bar
    // again.
    Reset();
    if (!answer.isComplete) {
        // The old account is already cleared here, so the player is sent back to login just as
        // after a logout.
        LogShortAnswer(true);
        ReturnBackToLogin(LogoutAction::LOGOUT_CHANGE_ACCOUNT);
        return;
    }

    // The scripts hear of it before the new account is stored.
    MarkLoggedIn();
    CallVoidFunc("SDKLoginSuccessSubmitData");
    UELogMan::LogWarning("SDK LOGIN SUCCESS, MSG = " + answer.forLog);
    StoreAccount(answer);
    OnAccountSwitched();
    ReturnBackToLogin(LogoutAction::LOGOUT_SWITCH_ACCOUNT);
}

void SDKChannel::SwitchAccountFailCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("SDK SWTICH ACCOUNT FAILED, MSG = ", msg));
}

void SDKChannel::SDKLogout() {
    if (Allows("SDKLogout", true))
        TryOrLogException([&] { GetJavaObject()->Call("SDKLogout"); });
}

void SDKChannel::LogoutSuccessCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("LogoutSuccessCallBack----", msg));
    // Reset clears this flag, so a second logout answer does not send the player back to login
    // again.
    if (!isLoginSuccess)
        return;
    Reset();
    ReturnBackToLogin(LogoutAction::LOGOUT_CHANGE_ACCOUNT);
}

void SDKChannel::LogoutFailCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("LogoutFailCallBack----", msg));
}

bool SDKChannel::HasSDKExit() {
    return GetJavaObject()->Call<bool>("ISSDKExitGame");
}

void SDKChannel::ExitGame() {
    UELogMan::LogWarning(Line("SDK EXIT GAME! already init over = ", isSDKInitOver));
    if (isSDKInitOver)
        TryOrLogError("ExitGame, e = ", [&] { GetJavaObject()->Call("SDKExitGame"); });
}

void SDKChannel::ExitGameSuccessCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("SDK EXIT GAME SUCCESS, MSG = ", msg));
    // The session is cleared before the scripts are told to exit, so they no longer find a
    // logged-in account.
    Reset();
    CallVoidFunc("UEGlobal.ExitGame");
}

void SDKChannel::ExitGameFailCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("SDK EXIT GAME FAILED, MSG = ", msg));
}

// The flag is set only by ShareInitSuccessCallBack. Share does not test it, so a caller has to ask
// here first.
bool SDKChannel::CanShare() {
    if (!isShareSDKInit)
        UELogMan::LogError(Line("CanShare, isShareSDKInit = ", isShareSDKInit));
    return isShareSDKInit;
}

void SDKChannel::Share(const SdkText& title, const SdkText& summary, const SdkText& imageurl) {
    TryOrLogError("Share error, e = ", [&] {
        SdkText image = imageurl;
        // The path is made absolute by its text alone, and the file need not exist: in the folder
        // /data, "img/../a.png" becomes "/data/a.png". A null or empty image is passed on as it
        // is, while a null title or summary is sent as an empty text.
        if (image && !image->empty())
            image = std::filesystem::absolute(*image).lexically_normal().string();
        UELogMan::LogWarning(Line("SDK Share! title: ", title, " summary:", summary, " imageurl:", image));
        GetJavaObject()->Call("SDKShare", title.value_or(""), summary.value_or(""), image);
    });
}

void SDKChannel::ShareInitSuccessCallBack(const SdkText& msg) {
    UELogMan::LogWarning("SDK Share INIT SUCCESS!");
    isShareSDKInit = true;
}

void SDKChannel::ShareInitFailCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("SDK Share INIT FAILED! MSG = ", msg));
}

void SDKChannel::ShareSuccessCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("SDK ShareSuccessCallBack Success, MSG = ", msg));
    CallVoidFunc("UEC2SCmd.PlayerShare");
}

void SDKChannel::ShareFailCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("SDK ShareFailCallBack FAILED, MSG = ", msg));
}

void SDKChannel::ShareCancelCallBack(const SdkText& msg) {
    UELogMan::LogWarning(Line("SDK ShareCancelCallBack Cancel, MSG = ", msg));
}

} // namespace UEPlatform
