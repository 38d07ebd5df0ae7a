/*
 * Moves a box by repeated sweeps, turning its velocity along whatever it meets, and climbs steps
 * by running the same slide from a raised position. A slide reads the start, velocity and time of
 * the move record and leaves the reached position in `End` and the remaining velocity in
 * `Velocity`; `Start` serves as the running position. Every sweep overwrites the one shared trace
 * record, so what a later step needs has to be copied before the next sweep.
 */
#include "collision/move/UECollision.h"
#include "collision/move/MoveLog.h"
#include "core/UELogMan.h"

namespace RUDavado {
namespace {

/// A sweep that gets further than this has gone all the way.
constexpr float kWholeFraction = 0.999f;

// `own` is recognised by address, so it must be an element of `planes`, not a copy. Skipping it
// matters because `ClipVelocity` may leave a velocity that points very slightly into its own
// plane.
bool StaysOutOfOthers(const Vector3& velocity, std::span<const Vector3> planes, const Vector3& own) {
    return std::ranges::all_of(
        planes, [&](const Vector3& plane) { return &plane == &own || Vector3::Dot(plane, velocity) >= 0; });
}

} // namespace

void UECollision::TrySlideMove(MoveTraceInfo& mv) {
    const EnvTraceInfo& sweep = *mEnvTraceInfo;
    const Vector3 entryStart = mv.Start;
    const Vector3 entryVelocity = mv.Velocity;
    Vector3 baseVelocity = mv.Velocity;
    float timeLeft = mv.TimeSec;
    float progress = 0;
    // The planes met since the box last made progress.
    std::array<Vector3, MAX_TRY_MOVE> planes;
    size_t planeCount = 0;
    LogMove("TrySlideMove  OriVel:{0} OriVelDir:{1}", entryVelocity, entryVelocity.Normalized());

    for (int pass = 0; pass < MAX_TRY_MOVE; ++pass) {
        mv.End(mv.Start);
        const Vector3 delta = mv.Velocity * timeLeft;
        LogMove("Try {0} start:{1} delta:{2}", pass, mv.Start, delta);
        // A first pass that stops here leaves `progress` at zero, so the velocity is cleared after
        // the loop.
        if (delta.SqrMagnitude() < SQR_DIST_EPSILON) {
            LogMove("Try {0} small delta break", pass);
            break;
        }

        SweepMover(mv.Start, mv.Extent, delta);
        if (sweep.StartSolid) {
            mv.End(entryStart);
            mv.Velocity = {};
            LogMove("Try {0} start solid return", pass);
            return;
        }

        const float fraction = sweep.Fraction;
        const Vector3 moved = delta * fraction;
        mv.Start += moved;
        mv.End(mv.Start);
        LogMove("Try {0} result end:{1} fraction:{2} deldis:{3} delpos:{4} deldir:{5}", pass, mv.End(), fraction,
                moved.Magnitude(), moved, moved.Normalized());
        if (fraction > FRACTION_EPSILON)
            planeCount = 0;
        progress += fraction;
        if (fraction > kWholeFraction)
            break;

        // At most one plane is added per pass, so the array cannot overflow.
        planes[planeCount++] = sweep.HitNormal;
        if (planeCount == 1 && mv.TPNormal.y < mv.Slope) {
            LogMove("Try {0} into 1plane branch", pass);
            if (planes[0].y <= mv.Slope)
                baseVelocity = Vector3::Scale(baseVelocity, {CLIMB_SPEED_RATIO, 1, CLIMB_SPEED_RATIO});
            ClipVelocity(baseVelocity, planes[0], 1, mv.WishSpd, mv.Velocity);
            baseVelocity = mv.Velocity;
        } else if (!SlideAlongPlanes(mv, {planes.data(), planeCount}, baseVelocity, entryVelocity, pass)) {
            mv.Velocity = {};
            break;
        }
        // Half a second with a hit at 0.4 leaves 0.3 seconds for the next pass.
        timeLeft -= timeLeft * fraction;
    }

    if (progress <= FRACTION_EPSILON) {
        mv.Velocity = {};
        LogMove("clear vel when all fraction==0");
    }
}

// Takes the first plane whose clipped velocity does not run into another. While `MAX_TRY_MOVE` is
// 2, two planes can only come together on the last pass, so the crease velocity is what the move
// ends with and is not swept again.
bool UECollision::SlideAlongPlanes(MoveTraceInfo& mv, std::span<const Vector3> planes, InOut<Vector3> baseVelocity,
                                   const Vector3& entryVelocity, int pass) {
    bool accepted = false;
    for (size_t i = 0; i < planes.size() && !accepted; ++i) {
        ClipVelocity(baseVelocity, planes[i], 1, mv.WishSpd, mv.Velocity);
        accepted = StaysOutOfOthers(mv.Velocity, planes, planes[i]);
    }
    LogMove("Try {0} into other branch curvel:{1} newvel:{2}", pass, baseVelocity, mv.Velocity);

    if (accepted) {
        baseVelocity = mv.Velocity;
    } else if (planes.size() == 2) {
        // Left unnormalised: the narrower the crease, the more it slows the box. Games are tuned to that.
        const Vector3 crease = Vector3::Cross(planes[0], planes[1]);
        // For unit normals 150 degrees apart the crease has length 0.5 and is applied twice, so a
        // quarter of the speed along it stays.
        mv.Velocity = crease * Vector3::Dot(crease, mv.Velocity);
        LogMove("Try {0} when numplanes==2 newvel:{1}", pass, mv.Velocity);
    } else {
        LogMove("Try {0} break try at numplanes!=2", pass);
        return false;
    }

    if (Vector3::Dot(mv.Velocity.Normalized(), entryVelocity.Normalized()) <= DTP_LIMIT) {
        LogMove("Try {0} break at dtp<limit", pass);
        return false;
    }
    return true;
}

void UECollision::ClipVelocity(const Vector3& velin, const Vector3& normal, float bounce, float wishspeedh,
                               Out<Vector3> velout) {
    // Between these cosines a velocity runs along the surface.
    constexpr float kAlongLow = -0.00001f;
    constexpr float kAlongHigh = 0.001f;
    constexpr float kLeastPushSpeed = 0.001f;
    constexpr float kMostBounce = 1.5f;

    const float speed = velin.Magnitude();
    const float cosine = Vector3::Dot(speed == 0 ? velin : velin / speed, normal);
    if (cosine > kAlongLow && cosine < kAlongHigh) {
        velout = velin;
        return;
    }
    // With a bounce of 1 the first term is zero and the push is 0.001. A velocity of (3, -4, 0)
    // onto a floor with normal (0, 1, 0) has speed 5 and cosine -0.8, and comes out as (3, 0.001,
    // 0).
    const float push = Math::Max(speed * std::abs(cosine) * (Math::Clamp(bounce, 1, kMostBounce) - 1), kLeastPushSpeed);
    velout = velin - normal * (cosine * speed) + normal * push;
}

void UECollision::StepUpMove(MoveTraceInfo& mv) {
    const EnvTraceInfo& sweep = *mEnvTraceInfo;
    const Vector3 origin = mv.Start;

    SweepMover(origin, mv.Extent, {0, mv.StepHeight, 0});
    if (sweep.StartSolid) {
        mv.End(origin);
        LogMove("StepUpMove up start solid");
        return;
    }
    // Copied now because the slide reuses `sweep`. A step of 0.5 stopped by a ceiling at 0.6 lifts
    // the box by 0.3, and the way down is that same 0.3.
    const Vector3 lift = sweep.Delta * sweep.Fraction;
    const Vector3 raised = origin + lift;
    mv.Start = raised;

    TrySlideMove(mv);
    LogMove("StepUpMove after forward move: End:{0} Dist:{1} Vel:{2}", mv.End(), Vector3::Distance(raised, mv.End()),
            mv.Velocity);

    const bool landed = SweepMover(mv.End(), mv.Extent, -lift);
    if (sweep.StartSolid) {
        mv.End(origin);
        LogMove("trace down move: StartSolid  origin:{0} Start:{1}", origin, sweep.Start);
        LogMove("StepUpMove down start solid");
        return;
    }
    mv.End(sweep.Reached());
    // Without a landing the box has come down by the whole lift and stays there; landing on
    // something too steep undoes the move.
    if (landed && sweep.HitNormal.y < mv.Slope) {
        mv.End(origin);
        UELogMan::LogError("StepUpMove dest pos cannot stay, back to origin! 找美术修改");
        LogMove("StepUpMove dest pos cannot stay, back to origin");
    }
}

} // namespace RUDavado
