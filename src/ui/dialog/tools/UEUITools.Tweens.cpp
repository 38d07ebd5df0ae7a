/*
 * Starts, stops and resets tweens on scene objects, moves objects along curved paths, and passes
 * camera shakes on to DlgRoot. Playing, stopping and resetting one group all go through
 * GetUIPlayTween, which sets up the object's single TweenPlayer for that group before it is used.
 * The paths are cubic Bezier curves turned into a fixed number of points.
 */
#include "ui/dialog/UEUITools.h"
#include "host/math/Random.h"
#include "host/object/Scene.h"
#include "host/toolkit/tween/PathMotion.h"
#include "host/toolkit/tween/TweenPlayer.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/effect/tween/Bezier.h"

namespace UEDialog {

namespace {

constexpr int kPathPointCount = 10;

/// Evenly spaced in the curve's parameter, without its start.
List<Vector3> SampleCubic(const Vector3& start, const Vector3& first, const Vector3& second, const Vector3& end) {
    List<Vector3> points;
    // Starts at 1, so the parameter runs 0.1, 0.2 and so on up to 1.0, and the tenth point is the
    // end itself.
    for (int i = 1; i <= kPathPointCount; ++i)
        points.Add(Bezier::GetPoint(start, first, second, end, static_cast<float>(i) / kPathPointCount));
    return points;
}

// Orders the bounds first, as a path may run either way: 5 and 2 become the range from 2 to 5.
float RandomBetween(float a, float b) {
    return Random::Range(std::min(a, b), std::max(a, b));
}

} // namespace

// Adds the player if the object has none. An existing one is reused and its settings overwritten,
// so the group and reset flags of the latest call apply, also when that call only meant to stop a
// tween.
Handle<TweenPlayer> UEUITools::GetUIPlayTween(const Handle<SceneObject>& parent, int groupId, bool,
                                              bool continueIfPlaying) {
    if (!parent)
        return nullptr;
    const Handle<TweenPlayer> player = parent->GetOrAddComponent<TweenPlayer>();
    player->Enabled(true);
    player->tweenGroup = groupId;
    player->includeChildren = true;
    player->trigger = TweenPlayer::Trigger::None;
    player->playDirection = TweenPlayer::Direction::Forward;
    // Continuing a running tween rules out both resets, which would throw it back to its
    // beginning.
    player->resetOnPlay = !continueIfPlaying;
    player->resetIfDisabled = !continueIfPlaying;
    return player;
}

// False when there is no parent, when the player is gone, or when Play itself refuses.
bool UEUITools::PlayTween(const Handle<SceneObject>& parent, int groupId, bool playForward,
                          const Delegate<void()>& callback, bool continueIfPlaying, bool useCache) {
    const Handle<TweenPlayer> player = GetUIPlayTween(parent, groupId, playForward, continueIfPlaying);
    if (!player)
        return false;
    player->SetOnFinished(callback);
    // The former callback may have destroyed it.
    return player && player->Play(playForward, true, useCache);
}

void UEUITools::StopTween(const Handle<SceneObject>& parent, int groupId) {
    if (const Handle<TweenPlayer> player = GetUIPlayTween(parent, groupId, true, false))
        player->Stop();
}

void UEUITools::StopAllTween(const Handle<SceneObject>& parent, bool invodeCallback) {
    if (!parent)
        return;
    for (const Handle<TweenPlayer>& player : parent->GetComponentsInChildren<TweenPlayer>()) {
        // Checked on every round, because stopping one player can run callbacks that destroy
        // another in the list.
        if (player)
            player->StopAll(invodeCallback);
    }
}

void UEUITools::ResetTween(const Handle<SceneObject>& parent, int groupId, bool isBegin, bool isForceReset) {
    StopTween(parent, groupId);
    // Fetched again after the stop, since callbacks may have removed the object or its player by
    // then.
    if (const Handle<TweenPlayer> player = GetUIPlayTween(parent, groupId, true, false))
        player->Reset(isBegin, isForceReset);
}

// Both inner control points are drawn from the rectangle between the two ends, so in x and y the
// curve stays within it. They aren't ordered, so the path may double back. Their z is that of the
// start.
List<Vector3> UEUITools::RandomPoints(const Vector3& fromPoint, const Vector3& toPoint) {
    const float x1 = RandomBetween(fromPoint.x, toPoint.x);
    const float x2 = RandomBetween(fromPoint.x, toPoint.x);
    const float y1 = RandomBetween(fromPoint.y, toPoint.y);
    const float y2 = RandomBetween(fromPoint.y, toPoint.y);
    return SampleCubic(fromPoint, {x1, y1, fromPoint.z}, {x2, y2, fromPoint.z}, toPoint);
}

void UEUITools::MoveOnRandomBezier(const Handle<SceneObject>& obj, const Vector3& fromPos, const Vector3& toPos,
                                   const Vector3& v3, const Vector3& v4, float flyTime, float delayTime,
                                   Easing tweenType) {
    // Here the caller supplies both inner control points, v3 being the one nearer the start.
    PathMotion::Begin(obj, SampleCubic(fromPos, v3, v4, toPos), flyTime, delayTime, tweenType);
}

void UEUITools::Shake2DCam(uint32_t time, uint32_t period, int mode, float amplitude, float weakvalue, bool loop,
                           bool bshake) {
    DlgRoot::Instance()->Shake2DCam(time, period, mode, amplitude, weakvalue, loop, bshake);
}

void UEUITools::StopCamShake() {
    DlgRoot::Instance()->StopCamShake();
}

} // namespace UEDialog
