#pragma once

#include "collision/geometry/AABB.h"
#include "scenedata/UEScnData.h"
#include "scenedata/bezier/UEBezierSeg.h"

namespace RUDavado {

enum class BEZIER_LOOP : int32_t { LOOP_ONEWAY, LOOP_CICLE, LOOP_RETURN };

/// A path of the map, along which scripts move characters and the scene places effects.
class UE_SCRIPT UEScnDataBezier : public UEScnData {
public:
    UEScnDataBezier() : UEScnData(ScnDataType::SDT_BEZIER) {}

    uint32_t NextPathID = 0;
    BEZIER_LOOP LoopType = BEZIER_LOOP::LOOP_ONEWAY;
    bool PassMapVail = false;
    bool HighAccuracy = false;
    bool PathMoveCurve = false;
    /// The spacing of the path-move samples; at least 5 is used. 0 after a reset.
    float PathMoveCheckRadius = kDefaultCheckRadius;
    bool ParadeCurve = false;
    UE_READ_ONLY List<Ref<UEBezierSample>> LstPathMoveSamples;
    /// One for each stretch between two path-move samples.
    List<AABB> LstPathMoveAABBs;
    bool DoNotSkip = false;
    bool HighAccuracySample = false;

    void Reset() override;
    /// `DoNotSkip`, `PathMoveCheckRadius` and the path-move lists are not copied.
    void CloneData(const Ref<UEScnData>& data) override;

    /// True for a path that only the server uses.
    UE_HIDDEN bool IsSkipInClient() const;
    /// Needs at least four points.
    bool IsClosedCurve() const;
    /// Whether the segments' chords, or the chord from the first point to the last, cross as seen from above.
    bool IsSelfIntersect() const;

    int GetPointNum() const { return mLstPoint->items.Count(); }
    int GetSegNum() const { return mLstSeg.Count(); }
    /// Nothing out of range.
    Ref<UEBezierPoint> GetPoint(int n) const;
    Ref<UEBezierSeg> GetSegment(int n) const;
    List<Ref<UEBezierSeg>>& GetSegments() { return mLstSeg; }
    /// The segments that end and that begin at a point; one that is missing keeps what was passed in.
    bool GetCurPointSeg(int point, InOut<Ref<UEBezierSeg>> segpre, InOut<Ref<UEBezierSeg>> segnex) const;
    Ref<UEBezierSeg> GetPreSeg(const Ref<UEBezierSeg>& seg) const;
    Ref<UEBezierSeg> GetNextSeg(const Ref<UEBezierSeg>& seg) const;

    // New segments are straight. Each of these resamples the path.
    /// Appends, whatever `idx` is.
    Ref<UEBezierPoint> AddPoint(const Vector3& pos, int idx);
    Ref<UEBezierPoint> InsertPoint(const Vector3& pos, int idx);
    bool RemovePoint(int index);

    /// Makes segment i run from point i to point i + 1.
    void CheckBezier();
    void UpdateBezierCurve();
    void GeneratePathMoveSamples();

protected:
    bool Transfer(FieldTransfer& io) override;

private:
    static constexpr float kDefaultCheckRadius = 20;

    Ref<UEBezierSeg> StraightSegmentFrom(int head) const;
    void ShiftSegments(int first, int by);
    void TransferFlags(FieldTransfer& io);
    void TransferSegment(FieldTransfer& io, Ref<UEBezierSeg>& segment) const;

    Ref<BezierPoints> mLstPoint = New<BezierPoints>();
    List<Ref<UEBezierSeg>> mLstSeg;
};

} // namespace RUDavado
