#pragma once

#include "collision/move/TraceConstants.h"

// The records that the operations of `UECollision` read and fill in place. Their users own them. Main thread only.
// Boxes are given by their centre and half sizes; units are metres and seconds.

namespace RUDavado {

/// One sweep of a box against the ground and the brushes.
class UE_SCRIPT EnvTraceInfo : public Object {
public:
    Vector3 Start;
    Vector3 Extent;
    Vector3 Delta;
    /// The point that is swept against the ground: normally the box's bottom centre.
    Vector3 TerStart;
    /// Brushes whose flags share a bit with it are skipped.
    uint32_t CheckFlag = 0;

    /// The share of `Delta` travelled before the first contact; 1 without one.
    float Fraction = 0;
    /// Keeps its old value on a miss, and on a start inside a brush.
    Vector3 HitNormal;
    bool StartSolid = false;
    /// The flags of the brush hit.
    uint32_t ClsFlag = 0;
    /// A `HIT_ENVTYPE`.
    uint32_t HitEnv = HIT_ENVTYPE::HIT_NULL;

    /// Where the box stopped.
    UE_HIDDEN Vector3 Reached() const { return Start + Delta * Fraction; }
};

/// A probe for the ground under a box.
class UE_SCRIPT GroundTraceInfo : public Object {
public:
    Vector3 Start;
    Vector3 Extent;
    /// How far down to probe; positive.
    float DeltaY = 0;

    Vector3 HitNormal;
    bool Support = false;
    UE_PROPERTY Vector3 End() const { return mEnd; }
    UE_PROPERTY void End(const Vector3& end);

private:
    Vector3 mEnd;
};

/// One move of a box through the solver.
class UE_SCRIPT MoveTraceInfo : public Object {
public:
    /// The slide move advances it.
    Vector3 Start;
    Vector3 Extent;
    Vector3 Velocity;
    float TimeSec = 0;
    /// The least y of a normal that counts as walkable.
    float Slope = 0;
    /// The normal of the ground under the box; zero in the air.
    Vector3 TPNormal;
    /// Of unit length.
    Vector3 WishDir;
    float WishSpd = 0;
    /// The velocity after acceleration and before any clipping.
    Vector3 AbsVelocity;
    /// Negative.
    float MaxFallSpd = 0;
    float Accel = 0;
    /// Positive.
    float Gravity = 0;
    float StepHeight = 0;
    UE_PROPERTY Vector3 End() const { return mEnd; }
    UE_PROPERTY void End(const Vector3& end);

private:
    Vector3 mEnd;
};

/// The player's movement state, which scripts carry from one `UECollision::HostGroundMove` to the next.
class UE_SCRIPT HostMoveCD : public Object {
public:
    HostMoveCD();

    Vector3 Center;
    Vector3 Extents;
    /// The wished direction: horizontal, of unit length.
    Vector3 VelDirH;
    /// The velocity carried into the next move. To jump, call `ResetCDInfo` and then set its y.
    Vector3 ClipVel;
    Vector3 ActualVel;
    /// The normal of the ground under the box; zero in the air.
    Vector3 TPNormal;
    float MoveDist = 0;
    float Speed = 0;
    float TimeSec = 0;
    float Gravity = 9.81f;
    float SlopeThresh;
    float StepHeight;
    /// The last move got nowhere.
    bool Blocked = false;
    bool OnSurface = false;
    /// The ground under the box is walkable.
    bool CanStay = false;

    /// Forgets the contact with the ground.
    void ResetCDInfo();

    void GetTPNormal(Out<float> x, Out<float> y, Out<float> z) const;
    void GetCenter(Out<float> x, Out<float> y, Out<float> z) const;
    void GetExtents(Out<float> x, Out<float> y, Out<float> z) const;
    void GetClipVel(Out<float> x, Out<float> y, Out<float> z) const;

    void ClearClipVel();
    void SetClipVelY(float y);
    void ClearClipVelXZ();
};

} // namespace RUDavado
