/*
 * Forwards the main frame's requests to the game table that the main script supplies, and drives a
 * network session built on that table's own session table. The constructor obtains both,
 * `InitGame` then starts the scripts' side, and `Release` gives both up before telling the main
 * script.
 */
#include "client/UEGame.h"

#include "client/script/UELuaMain.h"
#include "core/UELogMan.h"
#include "net/UESession.h"

namespace RUDavado {

UEGame::UEGame() {
    try {
        if (const Ref<UELuaMain> main = UELuaMain::Get())
            mTableGame = main->NewGame();
        if (mTableGame)
            mSession = New<UESession>(mTableGame.Call<LuaTable>("GetSession"));
    } catch (const std::exception& error) {
        // A script answered something other than a table. Without one, InitGame reports the failure once.
        UELogMan::LogException(error);
        // The session step can throw when the game table is already held. Dropping the table makes
        // `HasTable` false.
        mTableGame.Dispose();
    }
}

void UEGame::Release() {
    mTableGame.Dispose();
    // The member is emptied first, so `GetSession` answers null to whatever runs during the
    // session's release.
    if (const Ref<UESession> session = std::exchange(mSession, nullptr))
        session->Release();
    if (const Ref<UELuaMain> main = UELuaMain::Get())
        main->ReleaseGame();
}

bool UEGame::InitGame() {
    return Table().Call<bool>("InitGame");
}

void UEGame::Tick(uint32_t deltaMilliseconds) {
    if (mTableGame && mSession)
        mSession->Tick(static_cast<float>(deltaMilliseconds));
}

void UEGame::SetLoadType(LOADING_TYPE type) {
    Table().Call("SetLoadType", type);
}

void UEGame::DoStartLogin(bool isStateChanged) {
    Table().Call("DoStartLogin", isStateChanged);
}

void UEGame::DoStartGame(int instanceId, const Vector3& startPosition) {
    Table().Call("DoStartGame", instanceId, startPosition);
}

void UEGame::DoLogoutGame(UEMainFrame::LOGOUT_TYPE type) {
    Table().Call("DoLogoutGame", type);
}

void UEGame::StartLogin(UEMainFrame::LOGOUT_TYPE type) {
    Table().Call("StartLogin", type);
}

void UEGame::LogoutGame(UEMainFrame::LOGOUT_TYPE type) {
    Table().Call("LogoutGame", type);
}

void UEGame::DoStartLoginWithoutStateChanged() {
    Table().Call("DoStartLoginWithoutStateChanged");
}

} // namespace RUDavado
