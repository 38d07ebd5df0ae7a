#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"
#include "host/object/Markers.h"
#include "host/object/Ref.h"
#include "resource/UEResourceDef.h"

namespace UE::Update {
class DlgLogo;
}

namespace RUDavado {

class UEAutoSavePower;
class UEGame;
class UESession;

/// Starts the client, carries it through its states, ticks it and shuts it down. `UERoot` creates the one instance and
/// drives it. Main thread only.
///
/// A state is only ever requested. The next frame runs the transition, and then makes current whatever is requested
/// by that time: a state requested during a transition gets no transition of its own.
class UE_SCRIPT UEMainFrame : public Object {
public:
    enum class CLIENT_STATE : int32_t {
        WAIT_FOR_SDK_LOGO = -1,
        LOGO = 0,
        UPDATE = 1,
        /// The resource manager starts.
        GAMEINIT = 2,
        GAMELOGIN = 3,
        GAMEGAME = 4,
        RECONNECT = 5,
        COUNT = 6,
    };

    enum class LOGOUT_TYPE : int32_t {
        NONE = 0,
        /// Back to the update screen.
        EXIT = 1,
        BACKLOGIN = 2,
        /// Back to the choice of a role.
        RESELROLE = 3,
        RECONNECT = 4,
    };

    UE_HIDDEN UEMainFrame();

    static void CreateInstance();
    /// Empty before the start-up and after the shutdown.
    static Ref<UEMainFrame> Get();

    // The host's notifications
    void Awake();
    void Start();
    void Update();
    void LateUpdate();
    void OnGUI();
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focus);
    void OnLevelWasLoaded();
    void OnDestroy();

    // The states
    UE_PROPERTY CLIENT_STATE ClientState() const { return mClientState; }
    /// The logout that waits to be carried out.
    UE_PROPERTY LOGOUT_TYPE LogoutType() const { return mLogoutType; }
    UE_PROPERTY void LogoutType(LOGOUT_TYPE type) { mLogoutType = type; }
    void SetClientState(CLIENT_STATE state);
    void StartLogoState();
    void SetLogoFinished();
    void StartInit();
    void StartLogin();
    void StartGame(int instanceId, const Vector3& startPosition);
    void LogoutGame(LOGOUT_TYPE type);
    void OnInitDLCError();
    UE_HIDDEN void UpdateClientState();
    /// Why the game could not start in this run, or empty: its main script, the start of its scripts, its data or its
    /// first map failed, and the update screen shows the error box whose button quits. A game that starts after all,
    /// after a logout to the update screen, clears it.
    UE_HIDDEN static const std::string& StartFailure();
    /// Hears each start that fails, with the reason, as `StartFailure` takes it.
    UE_HIDDEN static inline Delegate<void(const std::string& why)> startFailed;
    /// Shuts the client down at the end of the frame.
    void AndroidExit();
    UE_HIDDEN void AndroidQuit();
    /// Empty without a game object.
    UE_HIDDEN Ref<UESession> GetSession() const;

    // Time
    /// Real time at the start of this frame.
    UE_PROPERTY int64_t RunMilliSecond() const { return mRunMilliSecond; }
    /// In real seconds.
    UE_PROPERTY double LastTouchTime() const { return mLastTouchTime; }
    UE_HIDDEN void UpdateLastTouchTime();
    UE_HIDDEN void SetTargetFrameRate(bool isPause);
    bool IsSavePowerMode() const;

    // The screen and the device
    /// The screen's height, in heights of 768 pixels.
    UE_PROPERTY float ScreenScale() const { return mScreenScale; }
    void CalcScreenScale();
    /// Draws at the device's own size times `scale`. A size without pixels is ignored.
    void SetUpResolution(float scale);
    void ResetGestures();
    RESOURCE_LOADING_LEVEL GetResourceLoadLevel() const;
    UE_HIDDEN void SetResourceLoadingLevel();

    // Diagnostics
    void ActivityProfiler(bool active);
    bool IsActivityProfiler(bool ignored) const;
    /// 1 switches the bundle-size diagnostic on, anything else off.
    void ActivityBundleTest(int value);
    /// Starts the game's remote scene inspector, if it has one.
    UE_HIDDEN void InitRemoteDebugServer();

private:
    void ApplyStoredResolution();
    /// Answers the milliseconds since the last frame.
    uint32_t AdvanceClock();
    void TickState(uint32_t deltaMilliseconds);
    void FinishLogo();
    void CheckWaitingConditions();
    void EnterUpdate();
    void EnterGameInit();
    void EnterGameLogin();
    /// False when the game cannot start, and the client is back at the update screen.
    bool CreateGame();
    /// Why the game table could not be made or started.
    std::string WhyTheGameDidNotStart(const Ref<UEGame>& game);
    static void ReportStartFailure(const std::string& why);
    void EnterGame();
    /// Falls back to the update screen without its transition, so that it can show an error.
    void AbortToUpdate();
    /// While the update screen still covers the game, its error box is the only way to tell of a map that cannot load.
    void ShowFailedMapLoad();
    void ReleaseGame();
    bool IsCurrent() const;

    static Ref<UEMainFrame> mFramework;
    static inline std::string msStartFailure;

    Ref<UEGame> mGame;
    Ref<UEAutoSavePower> mAutoSavePower;
    Handle<UE::Update::DlgLogo> logoUI;
    CLIENT_STATE mClientState = CLIENT_STATE::WAIT_FOR_SDK_LOGO;
    CLIENT_STATE mNewClientState = CLIENT_STATE::WAIT_FOR_SDK_LOGO;
    LOGOUT_TYPE mLogoutType = LOGOUT_TYPE::NONE;
    bool mIsActiveProfiler = false;
    bool mIsLogoFinished = false;
    int64_t mRunMilliSecond = 0;
    double mLastTouchTime = 0;
    float mScreenScale = 1;
    int mStartGameInst = 0;
    Vector3 mStartGamePos;
    std::string mShownLoadError;
    /// What the main script raised as the script host was made, which leaves the game without a main table.
    std::string mScriptHostError;
};

} // namespace RUDavado
