/*
 * Runs the client as one object from start-up to shutdown. Awake prepares the SDK, the resource
 * root, the frame rate and the screen. Update then settles the client state, moves the clock on
 * and hands one delta in milliseconds to the resource root, the state tick, the game, the script
 * profiler and the power saver. The static mFramework is how other code reaches the object, and
 * OnDestroy empties it partway through the shutdown. Since a call may release the object it runs
 * on, shared members are copied to a local reference before use.
 */
#include "client/UEMainFrame.h"

#include "attack/behaviours/TargetMarkers.h"
#include "audio/sound/UEAudioMan.h"
#include "client/RUDavadoRoot.h"
#include "client/UEAutoSavePower.h"
#include "client/UEGame.h"
#include "client/UELogin.h"
#include "client/UERoot.h"
#include "client/script/UELuaMain.h"
#include "client/script/UELuaManager.h"
#include "core/UEGameObjectUtil.h"
#include "host/activity/Activity.h"
#include "host/asset/Assets.h"
#include "host/asset/BuiltInStore.h"
#include "host/gesture/GestureRecognizer.h"
#include "host/input/Input.h"
#include "host/object/Scene.h"
#include "host/system/Application.h"
#include "host/system/Device.h"
#include "host/system/Screen.h"
#include "host/system/StoredSettings.h"
#include "platform/Platform.h"
#include "platform/PlatformLogic.h"
#include "platform/sdk/SDKMan.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/dialog/UEUITools.h"
#include "ui/dialog/UIManager.h"
#include "update/UEUpdate.h"
#include "update/UEUpdateInGame.h"

#include <cmath>

namespace RUDavado {

using namespace UE::Update;

namespace {

constexpr float kFixedStepSeconds = 0.05f;
constexpr float kDesignScreenHeight = 768;
constexpr int kFrameRate = 30;
constexpr int kPausedFrameRate = 5;
constexpr int kSlowLoadingMegabytes = 1500;
/// The stored "ScreenLevel" that draws at the device's own resolution.
constexpr int kBestScreenLevel = 3;
constexpr float kDefaultResolutionStep = 1.2f;
constexpr float kLargestScreenSide = 16384;

} // namespace

Ref<UEMainFrame> UEMainFrame::mFramework;

// msStartFailure is static and outlives the instance, so a new main frame has to empty it, or it
// would go on reporting the failure of an earlier one.
UEMainFrame::UEMainFrame() : mAutoSavePower(New<UEAutoSavePower>()) {
    Time::Scale(1);
    Time::FixedDelta(kFixedStepSeconds);
    msStartFailure.clear();
}

void UEMainFrame::CreateInstance() {
    if (!mFramework)
        mFramework = New<UEMainFrame>();
}

Ref<UEMainFrame> UEMainFrame::Get() {
    return mFramework;
}

bool UEMainFrame::IsCurrent() const {
    return mFramework.Get() == this;
}

void UEMainFrame::Awake() {
    SDKMan::CreateInstance();
    UEDialog::UEUITools::InitScreenWidthAndHeight();
    mClientState = mNewClientState = CLIENT_STATE::WAIT_FOR_SDK_LOGO;
    UEPlatform::PlatformLogic::LoadSLBInfo();
    UEPlatform::PlatformLogic::LoadDebugInfo();

    const RES_LOAD_TYPE loadType = Platform::CurResLoadType == RES_LOAD_TYPE::RESLOAD_NONE
                                       ? RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES_AND_BUNDLE
                                       : Platform::CurResLoadType;
    RUDavadoRoot::InitRoot(loadType, Platform::LogType, false);
    RUDavadoRoot::SetPlatformInfo(Platform::LogType, Platform::MaxBundleLoadCount, Platform::MaxAssetLoadCount,
                                  Platform::SoundMute);
    SetResourceLoadingLevel();

    GestureRecognizer::Create();
    CalcScreenScale();
    SetTargetFrameRate(false);
    Assets::BackgroundPriority(LoadingPriority::Low);
    Screen::NeverSleep(true);
    // CalcScreenScale has already run, so mScreenScale is based on the height before the stored
    // resolution takes effect, and SetUpResolution does not calculate it again.
    ApplyStoredResolution();
}

void UEMainFrame::Start() {}

void UEMainFrame::Update() {
    // A script may shut the client down from inside any of these steps.
    const Ref<UEMainFrame> keepAlive = this;
    // The transition comes first, so the ticks below already run in the new state.
    UpdateClientState();
    UpdateLastTouchTime();
    const uint32_t delta = AdvanceClock();
    if (const Ref<RUDavadoRoot> root = RUDavadoRoot::Root())
        root->Update(delta);
    // A shutdown during the steps above has emptied mFramework and released the game and the power
    // saver. The local reference keeps this object valid for the test, and the rest of the frame
    // is dropped.
    if (!IsCurrent())
        return;
    TickState(delta);
    // The local copy keeps the game alive until Tick returns, even if ReleaseGame empties mGame in
    // the meantime.
    if (const Ref<UEGame> game = mGame)
        game->Tick(delta);

    if (const Ref<UELuaMain> main = UELuaMain::Get()) {
        if (mIsActiveProfiler)
            main->ProfilersTick(delta);
        // This relies on the numeric order of the states: GAMELOGIN (3), GAMEGAME (4) and
        // RECONNECT (5) pass the key on, while -1 to 2 ignore it. A new state must be numbered
        // with that in mind.
        if (Input::WasKeyReleased(Key::Escape) && mClientState > CLIENT_STATE::GAMEINIT)
            main->OnKeybordEscUp();
    }

    UETargetArrow::UpdateUETargetArrow();
    SDKMan::UpdateSDKMan();
    if (const Ref<UEAutoSavePower> powerSaver = mAutoSavePower)
        powerSaver->Tick(delta);
}

void UEMainFrame::UpdateLastTouchTime() {
    if (Input::TouchCount() > 0 || Input::WasMousePressed(0))
        mLastTouchTime = Time::RealSeconds();
}

// Stores the current time and returns its distance from the stored one. With 5000 stored and 5033
// now, the delta is 33. On the first frame the stored value is still 0, so the delta is 0 rather
// than the whole time since the clock started.
uint32_t UEMainFrame::AdvanceClock() {
    const int64_t previous = std::exchange(mRunMilliSecond, std::llround(Time::RealSeconds() * 1000));
    return previous < 1 ? 0 : static_cast<uint32_t>(mRunMilliSecond - previous);
}

void UEMainFrame::LateUpdate() {
    if (const Ref<RUDavadoRoot> root = RUDavadoRoot::Root())
        root->LateUpdate();
    UEDialog::UIManager::Instance()->LateUpdate();
}

void UEMainFrame::OnGUI() {
    const Ref<UELuaMain> main = UELuaMain::Get();
    if (mIsActiveProfiler && main)
        main->ProfilersOnGUI();
}

void UEMainFrame::OnApplicationPause(bool paused) {
    if (const Ref<UELuaMain> main = UELuaMain::Get())
        main->OnApplicationPause(paused);
    if (const Ref<UEAudioMan> audio = UEAudioMan::Current())
        audio->Mute(paused);
    // Resets on pausing and on resuming alike, as this runs for both values of paused.
    if (const Ref<UEAutoSavePower> powerSaver = mAutoSavePower)
        powerSaver->Reset();
}

void UEMainFrame::OnApplicationFocus(bool focus) {
    if (const Ref<UELuaMain> main = UELuaMain::Get())
        main->OnApplicationFocus(focus);
}

void UEMainFrame::OnLevelWasLoaded() {
    UELogMan::LogWarning("levelLoaded");
    if (const Ref<RUDavadoRoot> root = RUDavadoRoot::Root())
        root->OnLevelWasLoaded();
}

// Ends running updates first, then releases the game, the login and the scripts, and only then the
// resource root. The local reference is needed because mFramework.Reset() may drop the last other
// reference while this method still uses its members.
void UEMainFrame::OnDestroy() {
    const Ref<UEMainFrame> keepAlive = this;
    if (!UEUpdate::IsEndUpdate())
        UEUpdate::Get()->EndUpdate();
    if (!UEUpdateInGame::IsEndUpdate() && UEUpdateInGame::Get()->IsUpdateStarted())
        UEUpdateInGame::Get()->EndUpdate();
    ReleaseGame();
    UELogin::ReleaseInstance();
    UELuaManager::ReleaseInstance();
    // From here on Get() is empty and IsCurrent() false, so code that runs while the root is
    // destroyed finds no main frame, and an Update that led here stops early.
    mFramework.Reset();
    UELogMan::LogError("destroy main frame!");
    RUDavadoRoot::DestroyRoot();
    if (const Ref<UEAutoSavePower> powerSaver = std::exchange(mAutoSavePower, nullptr))
        powerSaver->Reset();
    AndroidQuit();
}

void UEMainFrame::ReleaseGame() {
    // mGame is emptied before Release runs, so a nested call finds no game and cannot release it
    // twice, and GetSession() answers empty meanwhile.
    if (const Ref<UEGame> game = std::exchange(mGame, nullptr))
        game->Release();
}

// Only destroys the root's object. UERoot::OnDestroy then forwards to OnDestroy above, which does
// the real work and ends with AndroidQuit.
void UEMainFrame::AndroidExit() {
    if (const Handle<UERoot> root = UERoot::GetInstance())
        UEGameObjectUtil::Destroy(root->GetSceneObject());
}

void UEMainFrame::AndroidQuit() {
    Activity::Current()->Call("QuitKelvo");
}

Ref<UESession> UEMainFrame::GetSession() const {
    return mGame ? mGame->GetSession() : nullptr;
}

void UEMainFrame::SetTargetFrameRate(bool isPause) {
    Application::TargetFrameRate(isPause ? kPausedFrameRate : kFrameRate);
}

bool UEMainFrame::IsSavePowerMode() const {
    return mAutoSavePower && mAutoSavePower->IsSavePowerMode();
}

void UEMainFrame::CalcScreenScale() {
    mScreenScale = Screen::Height() > 0 ? static_cast<float>(Screen::Height()) / kDesignScreenHeight : 1;
}

// Each level below the best divides the scale by the step once. With the default step of 1.2,
// level 3 gives 1, level 2 about 0.833 and level 1 about 0.694, so a height of 1080 becomes 1080,
// 900 or 750.
void UEMainFrame::ApplyStoredResolution() {
    const int level = StoredSettings::GetInt("ScreenLevel", 0);
    const float step = StoredSettings::GetFloat("ResolutionScale", kDefaultResolutionStep);
    // Without a stored level the default of 0 ends here and the resolution stays as it is. A step
    // of zero or one that is not finite would spoil the division below.
    if (level < 1 || level > kBestScreenLevel || !std::isfinite(step) || step <= 0)
        return;
    float scale = 1;
    for (int i = level; i < kBestScreenLevel; ++i)
        scale /= step;
    SetUpResolution(scale);
}

void UEMainFrame::SetUpResolution(float scale) {
    using UEDialog::UEUITools;
    const float height = std::nearbyint(static_cast<float>(UEUITools::GetScreenOriHeight()) * scale);
    const float width = std::nearbyint(static_cast<float>(UEUITools::GetScreenOriWidth()) * scale);
    // Checked while still floating point, because converting a value outside the range of int is
    // undefined. NaN fails both comparisons and is refused too.
    const auto fits = [](float side) { return side >= 1 && side <= kLargestScreenSide; };
    if (!fits(height) || !fits(width))
        return;
    Screen::SetResolution(static_cast<int>(width), static_cast<int>(height));
    UEUITools::ResetScreenSafeWidthHeight();
    UEDialog::DlgRoot::Instance()->ResetAnchorWidgetSize();
}

// Recognition is on afterwards, even if it was off before the call.
void UEMainFrame::ResetGestures() {
    GestureRecognizer::Enabled(false);
    GestureRecognizer::Enabled(true);
}

// The limit itself counts as fast: 1499 megabytes give SLOW, 1500 give FASTEST.
RESOURCE_LOADING_LEVEL UEMainFrame::GetResourceLoadLevel() const {
    return Device::MemoryMegabytes() < kSlowLoadingMegabytes ? RESOURCE_LOADING_LEVEL::SLOW
                                                             : RESOURCE_LOADING_LEVEL::FASTEST;
}

void UEMainFrame::SetResourceLoadingLevel() {
    RUDavadoRoot::SetCacheLevelByMemory(RUDavadoRoot::IsIosLowMemoryIphone() ? MEMORY_LEVEL::MEMORY_LOW
                                                                             : MEMORY_LEVEL::MEMORY_HIGH);
}

// The flag lets Update tick the profiler and OnGUI draw it. The component switched on here is what
// calls OnGUI at all, so both have to change together.
void UEMainFrame::ActivityProfiler(bool active) {
    mIsActiveProfiler = active;
    UERoot::EnableOnGUI(active);
}

bool UEMainFrame::IsActivityProfiler(bool ignored) const {
    return mIsActiveProfiler;
}

void UEMainFrame::ActivityBundleTest(int value) {
    UERoot::EnableOnBundleTest(value == 1);
}

void UEMainFrame::InitRemoteDebugServer() {
    if (const Ref<Template> inspector = BuiltInStore::Load<Template>("Update/RemoteDebugServer"))
        UEGameObjectUtil::DontDestroyOnLoad(UEGameObjectUtil::Instantiate(inspector));
    else
        UELogMan::LogError("There is no template Update/RemoteDebugServer");
}

} // namespace RUDavado
