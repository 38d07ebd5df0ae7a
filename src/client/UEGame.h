#pragma once

#include "client/UEMainFrame.h"
#include "host/script/LuaTable.h"

namespace RUDavado {

/// Stands for the game: calls the scripts' game table by fixed names, and runs the network session over the game's
/// session table. A function that the table lacks is skipped. The main frame owns it. Main thread only.
class UEGame : public Object {
public:
    static constexpr uint32_t GameVersion = 18;
    static constexpr uint32_t BranchVersion = 5;

    /// What kind of loading the game table is about to do.
    enum class LOADING_TYPE : int32_t {
        ERROR = -1,
        NORMAL = 0,
        FIRST_LOGIN = 1,
        BACK_SEL_ROLE = 2,
        BACK_TO_LOGIN = 3,
        HOST_GOTO = 4,
        START_GAME = 5,
        CHANGE_LINE = 6,
    };

    UEGame();
    void Release();

    /// Empty without a game table.
    Ref<UESession> GetSession() const { return mSession; }
    /// False when the main table's "NewGame" answered no table.
    bool HasTable() const { return static_cast<bool>(mTableGame); }
    /// False without a game table, and when the script fails.
    bool InitGame();
    void Tick(uint32_t deltaMilliseconds);

    void SetLoadType(LOADING_TYPE type);
    /// `isStateChanged` is false when the client was at the login already.
    void DoStartLogin(bool isStateChanged);
    void DoStartGame(int instanceId, const Vector3& startPosition);
    void DoLogoutGame(UEMainFrame::LOGOUT_TYPE type);
    void StartLogin(UEMainFrame::LOGOUT_TYPE type);
    void LogoutGame(UEMainFrame::LOGOUT_TYPE type);
    void DoStartLoginWithoutStateChanged();

private:
    /// A copy, which stays valid when the script it calls releases the game.
    LuaTable Table() const { return mTableGame; }

    LuaTable mTableGame;
    Ref<UESession> mSession;
};

} // namespace RUDavado
