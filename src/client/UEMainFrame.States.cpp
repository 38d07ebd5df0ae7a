/*
 * Runs the client's state machine. Requests such as `StartLogin` only note the wanted state;
 * `UpdateClientState` later does the entry work and makes it current, and `TickState` drives what
 * the current state needs. The usual path is logo, update, game initialization, login and game,
 * and `LogoutGame` leads back to an earlier state. Entering the update tears down the game, the
 * login and the script host, and entering the login builds them again. A failed start returns to
 * the update state and leaves its reason in `StartFailure`.
 */
#include "client/UEMainFrame.h"

#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "client/UEGame.h"
#include "client/UELogin.h"
#include "client/script/UELuaManager.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UEXmlConfigMan.h"
#include "host/object/Time.h"
#include "host/text/Numbers.h"
#include "platform/Platform.h"
#include "platform/sdk/SDKMan.h"
#include "resource/UEResourceMan.h"
#include "scene/UEScene.h"
#include "ui/dialog/DlgRoot.h"
#include "update/UEUpdate.h"
#include "update/UEUpdateInGame.h"
#include "update/screens/DlgLogo.h"

namespace RUDavado {

using namespace UE::Update;

namespace {

using LoadingType = UEGame::LOADING_TYPE;

void SubmitGeneral(const std::string& eventName) {
    RUDavadoUtil::SubmitAdData(eventName, false);
}

void SubmitNormal(const std::string& eventName) {
    RUDavadoUtil::SubmitAdData(eventName, true);
}

void LogLoadTime(const std::string& prefix) {
    if (Platform::ShowLoadDebugLog)
        UELogMan::LogMsg(prefix + Text::ToString(static_cast<float>(Time::RealSeconds())));
}

LoadingType LoadingAfter(UEMainFrame::LOGOUT_TYPE logout) {
    return logout == UEMainFrame::LOGOUT_TYPE::RESELROLE ? LoadingType::BACK_SEL_ROLE : LoadingType::BACK_TO_LOGIN;
}

/// What went wrong, without the places tried or the script call stack that follow it.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

const std::string& UEMainFrame::StartFailure() {
    return msStartFailure;
}

void UEMainFrame::ReportStartFailure(const std::string& why) {
    // Kept as well as announced, so it can still be asked for later. A successful `CreateGame`
    // clears it.
    msStartFailure = why;
    if (startFailed)
        startFailed(why);
}

void UEMainFrame::SetClientState(CLIENT_STATE state) {
    // Only the last request before `UpdateClientState` counts; an earlier one is overwritten and
    // its entry step never runs.
    mNewClientState = state;
}

void UEMainFrame::StartLogoState() {
    if (RUDavadoUtil::IsMultiPackage())
        Platform::UELogoShowTime = 0;
    SetClientState(CLIENT_STATE::LOGO);
    logoUI = BuiltInScreen::CreateFromResource<DlgLogo>("Assets/Resources/Update/DlgLogo");
    UEUpdate::Get()->PrepareResourceOnStartLogo();
    SubmitGeneral("dc_init_checker");
    SubmitGeneral("dc_fetch_obb_done");
}

void UEMainFrame::SetLogoFinished() {
    mIsLogoFinished = true;
}

void UEMainFrame::StartInit() {
    SubmitNormal("dc_download_finish");
    SetClientState(CLIENT_STATE::GAMEINIT);
    SubmitNormal("dc_game_init_start");
}

void UEMainFrame::StartLogin() {
    UEUpdate::SetLoadGameProgerss(CUSTOM_LOAD_PROGERSS::CUSTOM_LOAD_LUA_LOADED);
    SubmitNormal("dc_game_init_finish");
    SetClientState(CLIENT_STATE::GAMELOGIN);
    SubmitGeneral("dc_update_start");
}

void UEMainFrame::StartGame(int instanceId, const Vector3& startPosition) {
    mStartGameInst = instanceId;
    mStartGamePos = startPosition;
    SetClientState(CLIENT_STATE::GAMEGAME);
    SubmitGeneral("dc_update_finish");
}

void UEMainFrame::LogoutGame(LOGOUT_TYPE type) {
    // Kept beyond this call, because `EnterGameLogin` reads it when the transition happens. If the
    // client is at the login already there is no transition, and `CheckWaitingConditions` acts on
    // BACKLOGIN instead.
    mLogoutType = type;
    switch (type) {
    case LOGOUT_TYPE::EXIT:
        SetClientState(CLIENT_STATE::UPDATE);
        SubmitNormal("dc_download_request");
        break;
    case LOGOUT_TYPE::BACKLOGIN:
    case LOGOUT_TYPE::RESELROLE:
        StartLogin();
        if (const Ref<UEGame> game = mGame)
            game->SetLoadType(LoadingAfter(type));
        break;
    case LOGOUT_TYPE::RECONNECT: SetClientState(CLIENT_STATE::RECONNECT); break;
    default: break;
    }
}

void UEMainFrame::TickState(uint32_t deltaMilliseconds) {
    switch (mClientState) {
    case CLIENT_STATE::WAIT_FOR_SDK_LOGO:
        if (!RUDavadoUtil::IsUseChannelSDK() || SDKMan::GetInstance()->isSDKInitBefore)
            StartLogoState();
        break;
    case CLIENT_STATE::LOGO:
        if (mIsLogoFinished)
            FinishLogo();
        break;
    case CLIENT_STATE::UPDATE:
    case CLIENT_STATE::GAMEINIT: UEUpdate::Get()->Tick(deltaMilliseconds); break;
    case CLIENT_STATE::GAMELOGIN:
        if (!UEUpdate::IsEndUpdate())
            UEUpdate::Get()->Tick(deltaMilliseconds);
        if (const Ref<UELogin> login = UELogin::Get())
            login->Tick(deltaMilliseconds);
        // The login also needs the in-game updater, so it shares the tick of the running game.
        [[fallthrough]];
    case CLIENT_STATE::GAMEGAME:
        if (!UEUpdateInGame::IsEndUpdate())
            UEUpdateInGame::Get()->Tick(deltaMilliseconds);
        break;
    default: break;
    }
    // Relies on the order of the enum's values: GAMELOGIN and whatever ranks above it are
    // included.
    if (mClientState >= CLIENT_STATE::GAMELOGIN && !UEUpdate::IsEndUpdate())
        ShowFailedMapLoad();
}

void UEMainFrame::ShowFailedMapLoad() {
    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    // This runs every frame, so the text shown last is remembered: the same error is reported
    // once, a different one again.
    if (!scene || !scene->IsLoadFailed() || scene->LoadError() == mShownLoadError)
        return;
    mShownLoadError = scene->LoadError();
    UEUpdate::Get()->ShowInitResErr(mShownLoadError);
    ReportStartFailure("its map cannot load: " + FirstLine(mShownLoadError));
}

void UEMainFrame::FinishLogo() {
    const Handle<SDKMan> sdk = SDKMan::GetInstance();
    // In this case the SDK is initialized here and the update follows at once. Otherwise the logo
    // state stays, and each tick asks again until the SDK is ready or is forced off.
    if (!RUDavadoUtil::IsAmericaChannel() || RUDavadoUtil::IsAmericaEditorOrPC()) {
        sdk->InitSDK();
        sdk->DataBreakPoint("Game_Start_Game", "");
        SetClientState(CLIENT_STATE::UPDATE);
    } else if (Platform::ForceNoSDK || sdk->IsInitSucced()) {
        SubmitGeneral("dc_platformutil_init_done");
        SetClientState(CLIENT_STATE::UPDATE);
        SubmitNormal("dc_auth_request");
    }
}

void UEMainFrame::UpdateClientState() {
    // No transition is pending, so the frame is used to poll for what the current state waits on.
    if (mClientState == mNewClientState) {
        CheckWaitingConditions();
        return;
    }

    switch (mNewClientState) {
    // `StartLogoState` has already created the screen, so entering has nothing left to do.
    case CLIENT_STATE::LOGO: break;
    case CLIENT_STATE::UPDATE: EnterUpdate(); break;
    case CLIENT_STATE::GAMEINIT: EnterGameInit(); break;
    case CLIENT_STATE::GAMELOGIN: EnterGameLogin(); break;
    case CLIENT_STATE::GAMEGAME: EnterGame(); break;
    case CLIENT_STATE::RECONNECT:
        if (const Ref<UEGame> game = mGame)
            game->DoLogoutGame(mLogoutType);
        break;
    default: UELogMan::LogError("error condition!"); return;
    }
    // Reached only when the entry did not throw; after an exception the next call tries the entry
    // again. The member is read afresh because an entry may have changed it: after `AbortToUpdate`
    // it is UPDATE, not the state that was being entered.
    mClientState = mNewClientState;
}

void UEMainFrame::CheckWaitingConditions() {
    const Ref<UEGame> game = mGame;
    if (mClientState == CLIENT_STATE::GAMELOGIN && mLogoutType == LOGOUT_TYPE::BACKLOGIN && game) {
        // Cleared before the scripts run, so the login restarts once and a new logout requested by
        // a script is not wiped out.
        mLogoutType = LOGOUT_TYPE::NONE;
        game->DoStartLogin(false);
        if (const Ref<UELogin> login = UELogin::Get())
            login->StartLoginState();
    } else if (mClientState == CLIENT_STATE::GAMEINIT && RUDavadoRoot::ResMgr()->IsGameDataError()) {
        OnInitDLCError();
    } else if (mClientState == CLIENT_STATE::GAMEINIT && RUDavadoRoot::ResMgr()->IsGameDataInit()) {
        LogLoadTime("end Init Resource man: ");
        // A failing main script throws here. The next frame goes on without a main table, into "GameInitError".
        try {
            UELuaManager::CreateInstance();
        } catch (const std::exception& error) {
            // Saved for `WhyTheGameDidNotStart`, since the failure is reported only in a later
            // frame. The exception still goes on to the caller.
            mScriptHostError = FirstLine(error.what());
            throw;
        }
        UEDialog::DlgRoot::Instance()->InitAnchorWidgets();
        StartLogin();
    }
}

void UEMainFrame::EnterUpdate() {
    mLogoutType = LOGOUT_TYPE::NONE;
    if (logoUI)
        std::exchange(logoUI, {})->Close();
    if (mGame) {
        ReleaseGame();
        UELogMan::LogError("game is null!");
    }
    // The login and the game hold script tables, so both are released before the script host.
    UELogin::ReleaseInstance();
    UELuaManager::ReleaseInstance();
    if (!IsCurrent())
        return;
    RUDavadoRoot::Reset();
    // An update that is already under way is left to continue.
    if (!UEUpdate::Get()->IsUpdateStarted()) {
        SubmitNormal("dc_download_request");
        UEUpdate::Get()->StartUpdate();
    }
}

void UEMainFrame::EnterGameInit() {
    LogLoadTime("begin Init Resource man time: ");
    // Success here does not mean that the data is ready: `CheckWaitingConditions` polls for that,
    // and for late errors.
    if (!RUDavadoRoot::ResMgr()->InitResourceMan())
        OnInitDLCError();
}

void UEMainFrame::OnInitDLCError() {
    UELogMan::LogError("InitResourceMan error: load bundlemap error! " + RUDavadoFileUtil::UPDATE_DIRECTORY());
    // Comes before the message, so that the client is back in the update state when the error is
    // shown.
    AbortToUpdate();
    UEUpdate::Get()->ShowInitResErr();
    ReportStartFailure("its data cannot be read: there is no bundle map in " + RUDavadoFileUtil::UPDATE_DIRECTORY());
}

void UEMainFrame::AbortToUpdate() {
    LogoutGame(LOGOUT_TYPE::EXIT);
    // Makes the transition count as done. `UpdateClientState` then sees equal states and skips
    // `EnterUpdate`, which would reset the root and might start the update anew.
    mClientState = mNewClientState;
}

void UEMainFrame::EnterGameLogin() {
    UELuaManager::CreateInstance();
    // A game that survived the logout is used again. When `CreateGame` answers false there is
    // nothing left to enter.
    if (!mGame && !CreateGame())
        return;

    const Ref<UEGame> game = mGame;
    if (mLogoutType == LOGOUT_TYPE::NONE) {
        game->SetLoadType(LoadingType::FIRST_LOGIN);
    } else {
        game->SetLoadType(LoadingAfter(mLogoutType));
        game->DoLogoutGame(mLogoutType);
        // Left at BACKLOGIN, it would make `CheckWaitingConditions` start the login a second time
        // in the next frame.
        mLogoutType = LOGOUT_TYPE::NONE;
    }
    if (!IsCurrent())
        return;

    const Ref<UELogin> login = UELogin::CreateInstance();
    login->OnEndLoginState();
    login->InitLogin();
    game->DoStartLogin(true);
}

bool UEMainFrame::CreateGame() {
    UEXmlConfigMan::Instance()->Init();
    // Discards an error logged earlier, so that a failure below is explained only by what this
    // start logged.
    UELuaManager::TakeFirstLoggedError();
    const auto game = New<UEGame>();
    // Set before `InitGame`, so scripts can already reach the game through the main frame. The
    // local reference keeps it alive if they release it.
    mGame = game;
    const bool started = game->InitGame();
    if (!IsCurrent())
        return false;
    if (!started) {
        UELogMan::LogError("GameInitError");
        AbortToUpdate();
        UEUpdate::Get()->ShowInitGameErr();
        ReportStartFailure(WhyTheGameDidNotStart(game));
        return false;
    }
    msStartFailure.clear();
    UEUpdate::SetLoadGameProgerss(CUSTOM_LOAD_PROGERSS::CUSTOM_LOAD_GAME_INITED);
    UEUpdateInGame::Get()->StartUpdate();
    return true;
}

std::string UEMainFrame::WhyTheGameDidNotStart(const Ref<UEGame>& game) {
    // Goes from the most specific cause to the least: the script host's failure, the first logged
    // error, a missing table, and last a plain false. The host's error is taken out, so it
    // explains one failure only.
    if (!mScriptHostError.empty())
        return FirstLine(std::exchange(mScriptHostError, {}));
    if (const std::string error = UELuaManager::TakeFirstLoggedError(); !error.empty())
        return FirstLine(error);
    if (!game->HasTable())
        return "its main table's NewGame answered no game table";
    return "its game table's InitGame answered false";
}

void UEMainFrame::EnterGame() {
    // Uses the instance and position that `StartGame` stored with its request.
    if (const Ref<UEGame> game = mGame) {
        game->SetLoadType(LoadingType::START_GAME);
        game->DoStartGame(mStartGameInst, mStartGamePos);
    }
}

} // namespace RUDavado
