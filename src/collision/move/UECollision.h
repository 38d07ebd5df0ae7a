#pragma once

#include "collision/move/MoveRecords.h"

#include <span>

namespace RUDavado {

class BrushTraceInfo;
class UECollideHMap;

/// Sweeps boxes through the `LiveMap`, moves the player's box over it, and keeps the camera out of it.
/// The ground is met by a box's bottom centre, the brushes by the whole box.
/// All operations share their working records, so they belong to the main thread and are not reentrant.
class UE_SCRIPT UECollision {
public:
    UE_HIDDEN static constexpr float MOVE_STEP_HEIGHT = 0.5f;
    /// The cosine of the steepest walkable slope.
    UE_HIDDEN static constexpr float STAY_SLOP_MIN_Y = 0.707f;
    UE_HIDDEN static constexpr float AIR_MAX_SPEED = 4.0f;
    /// The share of its horizontal speed that a falling box keeps when it meets a steep surface.
    UE_HIDDEN static constexpr float CLIMB_SPEED_RATIO = 0.2f;
    UE_HIDDEN static constexpr float DIST_EPSILON = 0.0001f;
    UE_HIDDEN static constexpr float SQR_DIST_EPSILON = 1e-8f;
    UE_HIDDEN static constexpr float VELOCITY_EPSILON = 0.0001f;
    UE_HIDDEN static constexpr float NORMAL_EPSILON = 0.01f;
    /// The least fraction of a sweep that counts as progress.
    UE_HIDDEN static constexpr float FRACTION_EPSILON = 0.001f;
    UE_HIDDEN static constexpr int MAX_TRY_MOVE = 2;
    /// The half size of the camera's box, and its clearance above the ground.
    UE_HIDDEN static constexpr float CAMERA_SIZE = 0.2f;

    /// The cosine of 105 degrees: a slide that would turn the box back further stops it.
    static const float DTP_LIMIT;
    /// While set, `GetMoveLogMsg` gives a transcript of the latest full move.
    static inline bool MoveLog = false;

    static std::string GetMoveLogMsg();
    UE_HIDDEN static void AddMoveLogMsg(const std::string& text);
    UE_HIDDEN static void ClearMoveLogMsg();

    // Sweeps.

    /// At equal fractions the ground wins over a brush.
    static bool CollideWithEnv(EnvTraceInfo& info);
    /// Sweeps a point. `fraction` and `hitnormal` mean nothing after a miss.
    static bool CollideWithHMap(const Vector3& start, const Vector3& delta, Out<float> fraction, Out<Vector3> hitnormal,
                                Out<bool> startsolid);
    static bool AABBCollideWithBrush(const Ref<BrushTraceInfo>& info);
    /// False, leaving the results alone, when the box starts inside something.
    UE_HIDDEN static bool RetrieveSupportPlane(GroundTraceInfo& gtrc);
    /// Null without a terrain.
    UE_HIDDEN static const UECollideHMap* GetCollideHMap();
    /// False, leaving both results alone, without a terrain.
    UE_HIDDEN static bool GetHMapInfo(const Vector3& pos, Out<Vector3> surface, Out<Vector3> normal);

    // Movement.

    /// Moves the player's box for `move.TimeSec`.
    static void HostGroundMove(HostMoveCD& move);
    /// Half of gravity, a walk or a fall, a probe for the ground, and the other half of gravity.
    static void FullGroundMove(MoveTraceInfo& mv);
    UE_HIDDEN static void WalkMove(MoveTraceInfo& mv);
    UE_HIDDEN static void JumpFallMove(MoveTraceInfo& mv);
    /// Leaves the whole velocity along `wishdir`.
    UE_HIDDEN static void Accelerate(const Vector3& wishdir, float wishspeed, float accel, float t, InOut<Vector3> vel);
    UE_HIDDEN static void AirAccelerate(const Vector3& wishdir, float wishspeed, float accel, float t,
                                        InOut<Vector3> vel);
    /// Whether the box could get past a steep slope that is lower than a step. Changes `Start` and `AbsVelocity`.
    UE_HIDDEN static bool CheckLowSteepSlope(MoveTraceInfo& mv, const Vector3& start, const Vector3& slopnormal);
    /// Moves the box along its velocity, and on along what it meets.
    UE_HIDDEN static void TrySlideMove(MoveTraceInfo& mv);
    /// Lifts the box by the step height, slides it and sets it down.
    UE_HIDDEN static void StepUpMove(MoveTraceInfo& mv);
    /// Takes the part along `normal` out of a velocity, and adds a slight push off the surface.
    UE_HIDDEN static void ClipVelocity(const Vector3& velin, const Vector3& normal, float bounce, float wishspeedh,
                                       Out<Vector3> velout);

    // The camera and single boxes.

    /// When the camera leaves the ground from below, the end point and fraction passed in come back, only raised.
    static bool CameraTrace(const Vector3& start, const Vector3& delta, InOut<float> endX, InOut<float> endY,
                            InOut<float> endZ, InOut<float> fraction);
    /// First lets the camera down onto `start` from above, so that it sets out clear of the floor.
    static bool AnimCameraTrace(const Vector3& start, const Vector3& delta, Out<Vector3> end);
    static bool AABBTrace(const Vector3& center, const Vector3& ext, const Vector3& delta, Out<Vector3> end,
                          Out<float> fraction);
    /// Drops a box. When nothing holds it, `hitpos` rests it on the height map and `normal` is zero.
    static bool VertAABBTrace(const Vector3& center, const Vector3& ext, Out<Vector3> hitpos, Out<Vector3> normal);
    /// Gives the shaders the position's viewport point and the flag, as "_CenterPos".
    static void SetRolePos(const Vector3& pos, int flag);

private:
    /// Sweeps with `mEnvTraceInfo`, which then holds the result.
    static bool Sweep(const Vector3& start, const Vector3& extent, const Vector3& delta, uint32_t checkFlag);
    /// A sweep with the check flag of movement.
    static bool SweepMover(const Vector3& start, const Vector3& extent, const Vector3& delta);
    /// Turns `mv.Velocity` to run along the planes. False when the box must stop.
    static bool SlideAlongPlanes(MoveTraceInfo& mv, std::span<const Vector3> planes, InOut<Vector3> baseVelocity,
                                 const Vector3& entryVelocity, int pass);
    /// Settles the box onto ground just below its end. False when it has ended inside something.
    static bool ProbeGround(MoveTraceInfo& mv);

    static const Ref<EnvTraceInfo> mEnvTraceInfo;
    static const Ref<GroundTraceInfo> mGndTraceInfo;
    static const Ref<BrushTraceInfo> mBrushTraceInfo;
    static const Ref<MoveTraceInfo> mMoveTraceInfo;
    // The triangles of the ground around a sweep. They only grow.
    static inline List<Vector3> mFaceVertLst;
    static inline List<int> mFaceIdxLst;
    static constexpr Vector3 mCamExt{CAMERA_SIZE, CAMERA_SIZE, CAMERA_SIZE};
    static inline std::string msMoveLogMsg;
};

} // namespace RUDavado
