/*
 * Holds the small operations of the move records: setters for the end point that also write to the
 * move log, defaults for the player's state, and getters that split a vector into three floats.
 */
#include "collision/move/MoveRecords.h"

#include "collision/move/MoveLog.h"
#include "core/math/SplitVector.h"

namespace RUDavado {

void GroundTraceInfo::End(const Vector3& end) {
    LogMove("GroundTraceInfo.mEnd = {0}", end);
    mEnd = end;
}

void MoveTraceInfo::End(const Vector3& end) {
    LogMove("MoveTraceInfo.mEnd = {0}", end);
    mEnd = end;
}

HostMoveCD::HostMoveCD() : SlopeThresh(UECollision::STAY_SLOP_MIN_Y), StepHeight(UECollision::MOVE_STEP_HEIGHT) {}

// `ClipVel` stays, so a box that leaves the ground keeps its speed. The zero normal makes the next
// move treat it as airborne.
void HostMoveCD::ResetCDInfo() {
    TPNormal = {};
    Blocked = false;
    OnSurface = false;
    CanStay = false;
}

void HostMoveCD::GetTPNormal(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(TPNormal, x, y, z);
}

void HostMoveCD::GetCenter(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(Center, x, y, z);
}

void HostMoveCD::GetExtents(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(Extents, x, y, z);
}

void HostMoveCD::GetClipVel(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(ClipVel, x, y, z);
}

void HostMoveCD::ClearClipVel() {
    ClipVel = {};
}

void HostMoveCD::SetClipVelY(float y) {
    ClipVel.y = y;
}

void HostMoveCD::ClearClipVelXZ() {
    ClipVel = {0, ClipVel.y, 0};
}

} // namespace RUDavado
