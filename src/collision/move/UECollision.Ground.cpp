/*
 * Moves the player's box by one time step. `HostGroundMove` copies the script's state into a
 * shared record, `FullGroundMove` walks or falls depending on the ground normal left by the
 * previous move, and `ProbeGround` then settles the box and finds the normal for the next one.
 * Gravity is applied in two halves, one before the move and one after the probe, so the second
 * half already knows whether the box has landed.
 */
#include "collision/move/UECollision.h"
#include "collision/move/MoveLog.h"

namespace RUDavado {
namespace {

constexpr float kHostAccel = 10;
constexpr float kHostMaxFallSpeed = -50;
/// A box that sets out upwards faster than this is jumping, and is not drawn back onto the ground.
constexpr float kRisingSpeed = 1;
/// How far below itself a box finds ground to settle on.
constexpr float kSettleDepth = 0.08f;

bool IsOnWalkableGround(const MoveTraceInfo& mv) {
    return mv.TPNormal.y > mv.Slope;
}

// With a gravity of 9.81 and a step of 0.02, each half takes 0.0981 off the speed. On walkable
// ground the vertical speed becomes 0, which is why a jump must clear the normal first.
void ApplyHalfOfGravity(MoveTraceInfo& mv) {
    mv.Velocity.y = IsOnWalkableGround(mv) ? 0 : mv.Velocity.y - 0.5f * mv.Gravity * mv.TimeSec;
}

/// The inputs, written so that they can be pasted into a test to repeat the move.
void LogReplay(const MoveTraceInfo& mv) {
    LogMove("mv.Start = new Vector3({0}f, {1}f, {2}f);\n"
            "mv.WishDir = new Vector3({3}f, {4}f, {5}f);\n"
            "mv.TimeSec = {6}f;\n"
            "mv.Velocity = new Vector3({7}f, {8}f, {9}f);\n"
            "mv.TPNormal = new Vector3({10}f, {11}f, {12}f);\n",
            mv.Start.x, mv.Start.y, mv.Start.z, mv.WishDir.x, mv.WishDir.y, mv.WishDir.z, mv.TimeSec, mv.Velocity.x,
            mv.Velocity.y, mv.Velocity.z, mv.TPNormal.x, mv.TPNormal.y, mv.TPNormal.z);
}

} // namespace

void UECollision::HostGroundMove(HostMoveCD& move) {
    MoveTraceInfo& mv = *mMoveTraceInfo;
    mv.Start = move.Center;
    mv.Extent = move.Extents;
    mv.TPNormal = move.TPNormal;
    mv.Slope = move.SlopeThresh;
    mv.TimeSec = move.TimeSec;
    mv.WishDir = move.VelDirH;
    mv.WishSpd = move.Speed;
    mv.Accel = kHostAccel;
    mv.Velocity = move.ClipVel;
    mv.MaxFallSpd = kHostMaxFallSpeed;
    mv.Gravity = move.Gravity;
    mv.StepHeight = move.StepHeight;

    FullGroundMove(mv);

    // The distance needs the old centre, so it is taken before `Center` is overwritten.
    move.MoveDist = Vector3::Distance(mv.End(), move.Center);
    move.Blocked = move.MoveDist < DIST_EPSILON;
    move.ClipVel = move.Blocked ? Vector3() : mv.Velocity;
    move.Center = mv.End();
    move.TPNormal = mv.TPNormal;
    move.ActualVel = mv.AbsVelocity;
    // Steep ground gives `OnSurface` without `CanStay`; in the air both are false for a positive
    // threshold.
    move.CanStay = move.TPNormal.y >= move.SlopeThresh;
    move.OnSurface = move.TPNormal.SqrMagnitude() > DIST_EPSILON;
}

void UECollision::FullGroundMove(MoveTraceInfo& mv) {
    if (MoveLog) {
        ClearMoveLogMsg();
        // Must come before anything changes `mv`, or the logged inputs would not repeat the move.
        LogReplay(mv);
    }
    // The slide move advances `mv.Start`, so going back needs a copy.
    const Vector3 entryStart = mv.Start;
    const Vector3 entryVelocity = mv.Velocity;

    ApplyHalfOfGravity(mv);
    mv.Velocity.y = Math::Max(mv.Velocity.y, mv.MaxFallSpd);
    LogMove("FullGroundMove:  start: {0} orivel: {1} usevel: {2}", mv.Start, entryVelocity, mv.Velocity);

    if (IsOnWalkableGround(mv)) {
        LogMove("Do WalkMove --------------------------------------------");
        WalkMove(mv);
    } else {
        LogMove("Do JumpFallMove --------------------------------------------");
        JumpFallMove(mv);
    }

    if (entryVelocity.y > kRisingSpeed) {
        mv.TPNormal = {};
    } else if (!ProbeGround(mv)) {
        // Undoes the whole move. `HostGroundMove` then measures no distance, reports the box as
        // blocked and clears its velocity.
        mv.End(entryStart);
        mv.Velocity = entryVelocity;
        // Standing, the box can step out of what it is stuck in; falling, it never would.
        if (mv.TPNormal.y < mv.Slope)
            mv.TPNormal = Vector3::Up();
        LogMove("RetrieveSupportPlane Fail");
        return;
    }

    ApplyHalfOfGravity(mv);
    LogMove("mv.End = {0}", mv.End());
}

// False means that the probe itself failed, and leaves `mv` as it was. Finding no support still
// counts as success: the box is in the air.
bool UECollision::ProbeGround(MoveTraceInfo& mv) {
    GroundTraceInfo& probe = *mGndTraceInfo;
    probe.Start = mv.End();
    probe.Extent = mv.Extent;
    probe.DeltaY = kSettleDepth;
    if (!RetrieveSupportPlane(probe))
        return false;
    if (probe.Support) {
        mv.End(probe.End());
        mv.TPNormal = probe.HitNormal;
        LogMove("RetrieveSupportPlane Can Support");
    } else {
        mv.TPNormal = {};
        LogMove("RetrieveSupportPlane Cannot Support");
    }
    return true;
}

void UECollision::WalkMove(MoveTraceInfo& mv) {
    mv.Velocity.y = 0;
    Accelerate(mv.WishDir.WithY(0), mv.WishSpd, mv.Accel, mv.TimeSec, mv.Velocity);
    mv.Velocity.y = 0;
    mv.AbsVelocity = mv.Velocity;
    if (mv.Velocity.SqrMagnitude() < VELOCITY_EPSILON) {
        mv.Velocity = {};
        mv.End(mv.Start);
        LogMove("WalkMove too small vel");
        return;
    }
    StepUpMove(mv);
}

void UECollision::JumpFallMove(MoveTraceInfo& mv) {
    AirAccelerate(mv.WishDir, mv.WishSpd, mv.Accel, mv.TimeSec, mv.Velocity);
    mv.AbsVelocity = mv.Velocity;
    TrySlideMove(mv);
}

// Replaces the whole velocity, so sideways speed is lost at once. With a wished speed of 5, an
// acceleration of 10 and a step of 0.02, the gain is at most 1: 2 becomes 3, 4.5 becomes 5, and 7
// drops straight to 5.
void UECollision::Accelerate(const Vector3& wishdir, float wishspeed, float accel, float t, InOut<Vector3> vel) {
    const float current = Vector3::Dot(vel, wishdir);
    const float missing = wishspeed - current;
    vel = wishdir * (missing <= 0 ? wishspeed : current + Math::Min(missing, accel * t * wishspeed));
}

// Unlike on the ground, a box that is already fast enough keeps its velocity, sideways part
// included. Otherwise the horizontal part is turned to `wishdir`, and the vertical speed is kept.
void UECollision::AirAccelerate(const Vector3& wishdir, float wishspeed, float accel, float t, InOut<Vector3> vel) {
    const float current = Vector3::Dot(vel, wishdir);
    const float missing = Math::Min(wishspeed, AIR_MAX_SPEED) - current;
    if (missing <= 0)
        return;
    vel = (wishdir * (current + Math::Min(missing, wishspeed * accel * t))).WithY(vel.y);
}

// Tries the way over a steep slope from one step height up. It overwrites `mv.Start` and
// `mv.AbsVelocity`, so a caller that still needs them must save them.
bool UECollision::CheckLowSteepSlope(MoveTraceInfo& mv, const Vector3& start, const Vector3& slopnormal) {
    constexpr float kReachBeyondStep = 0.1f;
    const EnvTraceInfo& sweep = *mEnvTraceInfo;
    const float reach = mv.StepHeight + kReachBeyondStep;

    SweepMover(start, mv.Extent, {0, mv.StepHeight, 0});
    mv.Start = sweep.Reached();

    const Vector3 intoSlope = -slopnormal.WithY(0).Normalized() * reach;
    // With a step height of 0.5 the reach is 0.6. After a full rise, a 45 degree face lies 0.5
    // away, so it is still met if it goes up that far. The normal counts only after a hit, since a
    // miss leaves the old one.
    if (SweepMover(mv.Start, mv.Extent, intoSlope) && sweep.HitNormal.y < mv.Slope)
        return false;

    mv.AbsVelocity = mv.AbsVelocity.WithY(0).Normalized() * reach;
    if (SweepMover(mv.Start, mv.Extent, mv.AbsVelocity))
        return sweep.HitNormal.y >= mv.Slope;

    mv.Start += mv.AbsVelocity;
    if (!SweepMover(mv.Start, mv.Extent, {0, -mv.StepHeight, 0}) || sweep.HitNormal.y >= mv.Slope)
        return true;
    // A normal that leans along the motion belongs to a face that descends ahead, so it does not
    // bar the way.
    const bool fallsAwayAhead = Vector3::Dot(mv.AbsVelocity, sweep.HitNormal.WithY(0)) >= 0;
    return fallsAwayAhead;
}

} // namespace RUDavado
