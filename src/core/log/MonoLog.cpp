/*
 * Logs an object's lifecycle callbacks with its hierarchy path, and its local moves, all at error
 * level. `Awake` caches the transform that the later callbacks read. Both frame ticks compare
 * against one remembered position, so a move is reported once, under the tick that first sees it.
 */
#include "core/log/MonoLog.h"

#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "ui/dialog/UEUITools.h"

namespace RUDavado {

void MonoLog::ShowDebug(const std::string& methodName) {
    const std::string path = UEDialog::UEUITools::GetHierarchy(GetSceneObject(), false);
    UELogMan::LogError(fmt::format("{} --> {} , ID : {}\nlocalPosition : {}\n{}", Name(), methodName,
                                   OwnObject().InstanceId(), target->LocalPosition().ToString(), path));
}

void MonoLog::Awake() {
    // Must come before `ShowDebug`, which reads `target`.
    target = GetTransform();
    ShowDebug("Awake");
}

void MonoLog::Start() {
    ShowDebug("Start");
}

void MonoLog::OnEnable() {
    ShowDebug("OnEnable");
}

void MonoLog::OnDisable() {
    ShowDebug("OnDisable");
}

void MonoLog::OnDestroy() {
    ShowDebug("OnDestroy");
}

void MonoLog::OnBeforeParentChanged() {
    if (showChildParentChangeLog)
        ShowDebug("OnBeforeParentChanged");
}

void MonoLog::OnParentChanged() {
    if (showChildParentChangeLog)
        ShowDebug("OnParentChanged");
}

void MonoLog::OnChildrenChanged() {
    if (showChildParentChangeLog)
        ShowDebug("OnChildrenChanged");
}

void MonoLog::Update() {
    LogMovement("Update");
}

void MonoLog::LateUpdate() {
    LogMovement("LateUpdate");
}

void MonoLog::LogMovement(const std::string& tickName) {
    // The remembered position stands still while this is off, so the first check after switching
    // it on compares with an old one.
    if (!showPositionLog)
        return;
    const Vector3 position = target->LocalPosition();
    // One float step under the vectors' own equality limit, so that a move of 1e-5 along one axis counts.
    constexpr float kMovedSqrDistance = 9.99999944e-11f;
    if ((position - mLocalPos).SqrMagnitude() < kMovedSqrDistance)
        return;
    UELogMan::LogError(
        fmt::format("{} localPosition Changed -----------------------------{}-------------------------------{}-->{}",
                    target->Name(), tickName, mLocalPos.ToString(), position.ToString()));
    // Updated only after a report, so slow drift adds up: one step of 6e-6 along an axis is
    // silent, but a second makes 1.2e-5 and is logged.
    mLocalPos = position;
}

void MonoLog::FixedUpdate() {}

void MonoLog::OnGUI() {}

void MonoLog::OnApplicationPause(bool paused) {}

void MonoLog::OnApplicationFocus(bool focused) {}

void MonoLog::OnApplicationQuit() {}

} // namespace RUDavado
