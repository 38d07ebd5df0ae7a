/*
 * Connects the host's notifications to the main frame. The first instance to wake claims
 * msInstance, creates the main frame and keeps its object across levels; the instance's later
 * notifications check IsTheRoot and go through Forward, which looks the main frame up anew for
 * each call. The static msGameObject also carries the diagnostic components, which are added when
 * first needed.
 */
#include "client/UERoot.h"

#include "client/UEMainFrame.h"
#include "client/script/LuaBindUtil.h"
#include "client/script/LuaCSRefDisplay.h"
#include "client/script/LuaMemoryDisplay.h"
#include "core/GestureFix.h"
#include "core/UEGameObjectUtil.h"
#include "host/gesture/Gesture.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "ui/dialog/DlgTouchScreen.h"
#include "update/http/KelvoHttpProc.h"
#include "update/tools/UECalocBundleSize.h"

namespace RUDavado {
namespace {

constexpr double kLowMemoryPauseSeconds = 3;

} // namespace

// The local reference keeps the main frame alive for the whole call, which matters for OnDestroy,
// where the main frame drops its own static reference. Without a main frame the notification is
// logged and dropped.
template <class Notification, class... Arguments>
void UERoot::Forward(Notification notification, Arguments... arguments) {
    if (const Ref<UEMainFrame> frame = UEMainFrame::Get())
        std::invoke(notification, *frame, arguments...);
    else
        LogMainframeIsNull();
}

bool UERoot::IsTheRoot() const {
    return msInstance.Get() == this;
}

void UERoot::LogMainframeIsNull() {
    UELogMan::LogError("The main frame is gone: the code was changed while the game ran. Start the game again.");
}

Handle<UERoot> UERoot::GetInstance() {
    return msInstance;
}

void UERoot::Awake() {
    // A clone of the root's object must neither start the client again nor, when it goes, shut it down.
    if (msInstance) {
        Enabled(false);
        return;
    }
    // Set before the main frame wakes, so that components can already be attached to the object
    // during its Awake. msInstance follows only afterwards, so GetInstance() is still empty during
    // that call.
    msGameObject = GetSceneObject();
    UEMainFrame::CreateInstance();
    Forward(&UEMainFrame::Awake);
    msInstance = this;
    UEGameObjectUtil::DontDestroyOnLoad(msGameObject);
}

void UERoot::OnEnable() {
    if (!IsTheRoot())
        return;
    Level::Loaded.Add({this, &UERoot::OnLevelFinishedLoading});
    if (!UELogMan::IsNoLog())
        GestureFix::AddOnTouchStart(this, {this, &UERoot::On_TouchStart});
}

// Needs no root check, since the handlers are bound to this object. The touch handler is removed
// whatever the log setting says now, so a setting changed since OnEnable leaves no handler behind.
void UERoot::OnDisable() {
    Level::Loaded.Remove({this, &UERoot::OnLevelFinishedLoading});
    GestureFix::RemoveOnTouchStart(this, {this, &UERoot::On_TouchStart});
}

void UERoot::Start() {
    if (!IsTheRoot())
        return;
    Forward(&UEMainFrame::Start);
}

void UERoot::Update() {
    if (!IsTheRoot())
        return;
    Forward(&UEMainFrame::Update);
}

void UERoot::LateUpdate() {
    if (!IsTheRoot())
        return;
    Forward(&UEMainFrame::LateUpdate);
}

void UERoot::OnApplicationPause(bool paused) {
    if (!IsTheRoot())
        return;
    Forward(&UEMainFrame::OnApplicationPause, paused);
}

void UERoot::OnApplicationFocus(bool focused) {
    if (!IsTheRoot())
        return;
    Forward(&UEMainFrame::OnApplicationFocus, focused);
}

void UERoot::OnLevelFinishedLoading(const Ref<Level>& level, LevelLoadMode mode) {
    Forward(&UEMainFrame::OnLevelWasLoaded);
}

void UERoot::OnDestroy() {
    if (!IsTheRoot())
        return;
    Log::Guard("UEMainFrame::OnDestroy", [] { Forward(&UEMainFrame::OnDestroy); });
    // Comes after the main frame's shutdown, which may still have updates to end.
    UE::Update::KelvoHttpProc::DestoryInstance();
}

void UERoot::On_TouchStart(const Gesture& gesture) {
    DlgTouchScreen::ShowTouchPos(Vector3(gesture.position));
}

// The time is taken after the clearing, and ignored warnings do not prolong the pause. After a
// clearing that ends at 10.0, warnings at 12.5 and 13.0 are ignored and one at 13.1 clears again.
void UERoot::OnReceiveLowMemoryWarning() {
    if (Time::RealSeconds() - mLastReceiveLowMemoryWarningTime <= kLowMemoryPauseSeconds)
        return;
    LuaBindUtil::ClearMemory();
    mLastReceiveLowMemoryWarningTime = Time::RealSeconds();
}

void UERoot::EnableOnGUI(bool enable) {
    if (const auto profiler = UEMonoTools::GetOrAddComponent<UEProfilerMono>(msGameObject))
        profiler->Enabled(enable);
}

void UERoot::EnableOnBundleTest(bool enable) {
    if (const auto meter = UEMonoTools::GetOrAddComponent<UE::Update::UECalocBundleSize>(msGameObject))
        meter->Enabled(enable);
}

void UERoot::ToggleShowLuaCsRef() {
    UEMonoTools::ToggleEnableBehaviour<LuaCSRefDisplay>(msGameObject);
}

void UERoot::ToggleShowLuaMemory() {
    UEMonoTools::ToggleEnableBehaviour<LuaMemoryDisplay>(msGameObject);
}

// Asks for the main frame directly instead of using Forward, so a GUI pass without one stays
// silent rather than logging an error each time.
void UEProfilerMono::OnGUI() {
    if (const Ref<UEMainFrame> frame = UEMainFrame::Get())
        frame->OnGUI();
}

} // namespace RUDavado
