#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace RUDavado {

/// What a character does from a point of a path on. Only scripts give these a meaning.
enum class SPECIAL_MOVE : int32_t {
    SPECIAL_PM_NONE,
    SPECIAL_PM_GROUND_START,
    SPECIAL_PM_GROUND_LOOP,
    SPECIAL_PM_GROUND_END,
    SPECIAL_PM_FLY_START,
    SPECIAL_PM_FLY_LOOP,
    SPECIAL_PM_FLY_ACCELERATE,
    SPECIAL_PM_FLY_GLIDE,
    SPECIAL_PM_FLY_END,
    SPECIAL_PM_SITFLY_START,
    SPECIAL_PM_SITFLY_LOOP,
    SPECIAL_PM_SITFLY_ACCELERATE,
    SPECIAL_PM_SITFLY_GLIDE,
    SPECIAL_PM_SITFLY_END,
    SPECIAL_PARADE_BEGIN,
    SPECIAL_PARADE_END,
    SPECIAL_PM_STAND_LOOP,
    SPECIAL_PM_WALK_LOOP,
    SPECIAL_PM_WATER_CONTROL,
    SPECIAL_PM_WATER_STAND
};

class UE_SCRIPT UEBezierPoint : public Object {
public:
    Vector3 Pos;
    Vector3 Dir;
    /// Metres a second.
    float Speed = 3;
    SPECIAL_MOVE MoveActFlag = SPECIAL_MOVE::SPECIAL_PM_NONE;

    void CloneData(const Ref<UEBezierPoint>& point);
    void Reset();
};

class UE_SCRIPT UEBezierSample : public Object {
public:
    Vector3 Pos;
    float Speed = 0;
    /// Seconds from the head of its segment, or from the start of the path for a path-move sample.
    float Time = 0;

    void Reset();
};

/// A path's points. Its segments share them, since scripts may keep a segment longer than its path.
struct BezierPoints : Object {
    List<Ref<UEBezierPoint>> items;
};

/// A cubic curve between two points of a path, which owns it, and the short polyline that stands for it. The speed
/// changes at a constant rate from the head's to the tail's. Main thread only.
class UE_SCRIPT UEBezierSeg : public Object {
public:
    int32_t HeadIdx = 0;
    int32_t TailIdx = 0;
    /// Positions, not offsets from the ends.
    Vector3 HeadCtrl;
    Vector3 TailCtrl;
    /// Of the polyline.
    float Length = 0;
    float SegTime = 0;
    float Acceleration = 0;
    /// The head, the places where the curve turns, and the tail. Fewer than two mean that there is no step.
    UE_READ_ONLY List<Ref<UEBezierSample>> LstSamples;
    bool NeedUpdate = false;

    /// Binds and resamples. The segment sees later changes to the points, but not to the list.
    void Init(const List<Ref<UEBezierPoint>>& lstPt, int idxHead, int idxTail, const Vector3& ctrlHead,
              const Vector3& ctrlTail);
    /// The same over the list that a path goes on changing.
    UE_HIDDEN void Init(const Ref<BezierPoints>& points, int idxHead, int idxTail, const Vector3& ctrlHead,
                        const Vector3& ctrlTail);
    /// Does nothing while an index names no point.
    void UpdateSegment();
    void Reset();

    /// The curve at `u`, counted from the head when `forward`.
    Vector3 Bezier(float u, bool forward) const;
    /// Turns from one end's `Dir` to the other's.
    Vector3 Vector(float u, bool forward) const;
    /// By seconds from the head. Past the end these give the tail's position and `Dir`.
    Vector3 GetRuntimePos(float timesec) const;
    Vector3 GetRuntimeDir(float timesec) const;

    // Nothing, or zero, when the index names no point.
    Ref<UEBezierPoint> GetHeadPoint() const;
    Ref<UEBezierPoint> GetTailPoint() const;
    Vector3 GetHeadPos() const;
    Vector3 GetTailPos() const;
    float GetHeadSpeed() const;
    float GetTailSpeed() const;

private:
    Ref<UEBezierPoint> PointAt(int index) const;
    int StepCount() const;
    void AppendSample(const Vector3& position);
    void TimeSamples();
    /// The sample at which the step that holds the time begins, or -1.
    int StepAt(float timesec) const;
    Vector3 DirectionOfStep(int step) const;

    Ref<BezierPoints> mLstPoints;
};

} // namespace RUDavado
