/*
 * Drives a transform along a closed path, the base class deciding when to move and in which space,
 * and the subclasses supplying each step. Update passes the frame time to ApplyDelta only while
 * movement is on, so a stop keeps the place reached. The polygon walks from the vertex at mIndex
 * to the next one, while the circle stores no progress and reads its angle back from the target's
 * rotation.
 */
#include "ui/text/button/MoveAlong.h"

#include "core/TransformExtensions.h"
#include "core/UELogMan.h"
#include "host/object/Scene.h"

namespace UEDialog {

void MoveAlongBase::Start() {
    Reset();
    if (MoveOnStart)
        StartMove();
}

void MoveAlongBase::Update() {
    if (mIsMoving)
        ApplyDelta(Time::Delta());
}

void MoveAlongBase::StartMove() {
    mIsMoving = true;
}

void MoveAlongBase::Show(bool isShow) {
    OwnObject().SetActive(isShow);
}

Handle<Transform> MoveAlongBase::Target() const {
    return mTarget ? mTarget : GetTransform();
}

Vector3 MoveAlongBase::GetPosition() const {
    return IsLocal ? Target()->LocalPosition() : Target()->Position();
}

void MoveAlongBase::SetPosition(const Vector3& pos) {
    if (IsLocal)
        TransformExtensions::SetLocalPosition(Target(), pos);
    else
        TransformExtensions::SetPosition(Target(), pos);
}

Quaternion MoveAlongBase::GetRotation() const {
    return IsLocal ? Target()->LocalRotation() : Target()->Rotation();
}

void MoveAlongBase::SetRotation(const Quaternion& rot) {
    if (IsLocal)
        Target()->LocalRotation(rot);
    else
        Target()->Rotation(rot);
}

void MoveAlongPolygon::Start() {
    MoveAlongBase::Start();
    // Matches the first vertex, where the base's Start has just put the target through Reset.
    mIndex = 0;
}

void MoveAlongPolygon::StartMove() {
    if (Vertexes.empty())
        UELogMan::LogError("Vertexes == null || Vertexes.Length <= 0");
    else
        MoveAlongBase::StartMove();
}

void MoveAlongPolygon::Reset() {
    if (!Vertexes.empty())
        SetPosition(Vertexes[0]);
}

float MoveAlongPolygon::GetSpeed() const {
    return IsLocal ? Speed * LOCAL_SPEED_RATIO : Speed;
}

void MoveAlongPolygon::ApplyDelta(float delta) {
    const Vector3 start = GetStartPos();
    const Vector3 destination = GetDestPos();
    const Vector3 direction = GetMoveDir();
    SetPosition(GetPosition() + direction * (delta * GetSpeed()));
    // Equal neighbouring vertexes, or a single vertex, give no direction to move in. Without this
    // test the walk would stay on that edge for good.
    const bool edgeHasNoLength = direction.SqrMagnitude() == 0;
    // A step past the end is cut back to the vertex: on an edge of 100, going from 95 to 105 lands
    // on 100, and the next edge starts in the next call.
    if (edgeHasNoLength || (GetPosition() - start).SqrMagnitude() > (destination - start).SqrMagnitude()) {
        SetPosition(destination);
        mIndex = GetNextIndex();
    }
}

Vector3 MoveAlongPolygon::GetMoveDir() const {
    return (GetDestPos() - GetStartPos()).Normalized();
}

Vector3 MoveAlongPolygon::GetStartPos() const {
    return Vertexes.HasIndex(mIndex) ? Vertexes[mIndex] : Vector3();
}

Vector3 MoveAlongPolygon::GetDestPos() const {
    return Vertexes.empty() ? Vector3() : Vertexes[GetNextIndex()];
}

int MoveAlongPolygon::GetNextIndex() const {
    return Vertexes.empty() ? -1 : (mIndex + 1) % Vertexes.Count();
}

void MoveAlongCircle::ApplyDelta(float delta) {
    constexpr float kDegreesPerTurn = 360;
    // At a speed of 0.5, a frame of 0.02 seconds turns by 3.6 degrees. The rotation comes first
    // because the position below is taken from the turned up direction.
    SetRotation(GetRotation() * Quaternion::Euler(-Target()->Forward() * (GetSpeed() * delta * kDegreesPerTurn)));
    SetPosition(Center + Target()->Up() * R);
}

} // namespace UEDialog
