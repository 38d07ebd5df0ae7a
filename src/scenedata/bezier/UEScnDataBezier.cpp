/*
 * Keeps a path as points and as segments that refer to them by index, edits the two together, and
 * stores them. All segments made here share the path's own point list, so an edit has to renumber
 * the segments before UpdateBezierCurve resamples them. GeneratePathMoveSamples then sends the
 * segments' polylines through PathWalk, which lays down evenly spaced timed samples and the boxes
 * between them. Transfer carries points, segments, samples and boxes, with version checks for the
 * later fields.
 */
#include "scenedata/bezier/UEScnDataBezier.h"

#include "core/UELogMan.h"
#include "core/UEMathUtil.h"
#include "files/FieldTransfer.h"

namespace RUDavado {
namespace {

// Heights are dropped, so stretches that pass over one another at different levels count as
// crossing.
bool CrossFromAbove(const Vector3& a1, const Vector3& a2, const Vector3& b1, const Vector3& b2) {
    float x = 0;
    float z = 0;
    return UEMathUtil::UE_2DIntersectSS(x, z, a1.x, a1.z, a2.x, a2.z, b1.x, b1.z, b2.x, b2.z) == 1;
}

/// Walks a path's polyline, and drops a timed sample every `spacing` metres with a box round each stretch between.
class PathWalk {
public:
    // Expects both path-move lists to be empty, because the first Drop must find no earlier
    // sample. The walk writes into the path, which has to outlive it.
    PathWalk(UEScnDataBezier& path, float spacing, const UEBezierPoint& start)
        : mPath(path), mSpacing(spacing), mSpeed(start.Speed) {
        Drop(start.Pos);
    }

    // Distance left over from one step counts toward the next, so spacing is measured along the
    // whole path. With a spacing of 5 and steps of 7 m and 6 m, samples fall 5 m into the first
    // step and 3 m into the second, and 3 m are carried on.
    void Step(const UEBezierSample& from, const UEBezierSample& to, float acceleration) {
        constexpr int kMostSamples = 1000000;
        const Vector3 direction = (to.Pos - from.Pos).Normalized();
        const float length = Vector3::Distance(from.Pos, to.Pos);
        float along = 0;
        // When exactly one spacing is left, the sample waits for the next step or for the closing
        // Drop.
        while (mCarried + (length - along) > mSpacing) {
            if (mPath.LstPathMoveSamples.Count() == kMostSamples)
                throw Error("the path '" + mPath.Name + "' is too long to sample");
            const float distance = mSpacing - mCarried;
            along += distance;
            // Speed follows from v² = v0² + 2as. While slowing to a stop, rounding can take the
            // sum below zero, which the square root can't accept.
            Advance(distance, std::sqrt(std::max(from.Speed * from.Speed + 2 * acceleration * along, 0.0f)));
            Drop(from.Pos + direction * along);
        }
        // The rest of the step ends on the sample's own speed, so errors from the square root
        // don't build up along the path.
        Advance(length - along, to.Speed);
        // A bend between two samples has to widen the box, or the box would span only its two ends
        // and miss the corner.
        if (mCarried > 0)
            mBox.AddVertex(to.Pos);
    }

    /// Adds a sample, which ends the stretch before it and begins the next.
    void Drop(const Vector3& position) {
        // The first sample has no stretch before it, so there is one box fewer than there are
        // samples.
        if (!mPath.LstPathMoveSamples.empty()) {
            mBox.AddVertex(position);
            mBox.CompleteCenterExts();
            mPath.LstPathMoveAABBs.Add(mBox);
        }
        const auto sample = New<UEBezierSample>();
        sample->Pos = position;
        sample->Time = mTime;
        sample->Speed = mSpeed;
        mPath.LstPathMoveSamples.Add(sample);
        // The next box starts as a single point at this sample, so neighbouring boxes touch.
        mBox = AABB(position, position);
        mCarried = 0;
    }

private:
    void Advance(float distance, float speed) {
        // Distance over mean speed, which is exact under constant acceleration: 6 m from 2 to 4
        // m/s takes 2 s.
        mTime += 2 * distance / (mSpeed + speed);
        mSpeed = speed;
        mCarried += distance;
    }

    UEScnDataBezier& mPath;
    float mSpacing;
    float mSpeed;
    float mTime = 0;
    /// Metres since the last sample.
    float mCarried = 0;
    AABB mBox;
};

} // namespace

void UEScnDataBezier::Reset() {
    // The parts go to the shared caches first, since the assignment below replaces the lists that
    // hold them.
    ReleaseParts(LstPathMoveSamples, CachedLstPathMoveSamples);
    ReleaseParts(mLstSeg, CachedLstSeg);
    ReleaseParts(mLstPoint->items, CachedLstPoint);
    *this = {};
    // The assignment has just restored the default of 20. GeneratePathMoveSamples raises this zero
    // to its minimum of 5.
    PathMoveCheckRadius = 0;
}

void UEScnDataBezier::CloneData(const Ref<UEScnData>& data) {
    UEScnData::CloneData(data);
    const Ref<UEScnDataBezier> path = As<UEScnDataBezier>(data);
    if (!path || path == this)
        return;
    NextPathID = path->NextPathID;
    LoopType = path->LoopType;
    PassMapVail = path->PassMapVail;
    HighAccuracy = path->HighAccuracy;
    PathMoveCurve = path->PathMoveCurve;
    ParadeCurve = path->ParadeCurve;
    HighAccuracySample = path->HighAccuracySample;

    mLstPoint->items.Clear();
    // Points are copied one by one, so that editing one path leaves the other alone. They must be
    // in place before the segments, whose Init samples from them.
    for (const Ref<UEBezierPoint>& point : path->mLstPoint->items)
        mLstPoint->items.Add(New<UEBezierPoint>(*point));
    mLstSeg.Clear();
    for (const Ref<UEBezierSeg>& source : path->mLstSeg) {
        const auto segment = New<UEBezierSeg>();
        segment->Init(mLstPoint, source->HeadIdx, source->TailIdx, source->HeadCtrl, source->TailCtrl);
        // Overwrites the length that Init worked out, so the copy reports the same figure as its
        // source.
        segment->Length = source->Length;
        mLstSeg.Add(segment);
    }
}

bool UEScnDataBezier::IsSkipInClient() const {
    return !DoNotSkip && !PathMoveCurve && !ParadeCurve;
}

bool UEScnDataBezier::IsClosedCurve() const {
    // The end has to repeat the start exactly as a point of its own, so a closed triangle has four
    // points.
    return GetPointNum() >= 4 && mLstPoint->items.front()->Pos == mLstPoint->items.back()->Pos;
}

bool UEScnDataBezier::IsSelfIntersect() const {
    for (const Ref<UEBezierSeg>& a : mLstSeg) {
        for (const Ref<UEBezierSeg>& b : mLstSeg) {
            if (a != b && CrossFromAbove(a->GetHeadPos(), a->GetTailPos(), b->GetHeadPos(), b->GetTailPos()))
                return true;
        }
        // Inside the loop the list has at least one segment, which front and back need.
        if (CrossFromAbove(mLstSeg.front()->GetHeadPos(), mLstSeg.back()->GetTailPos(), a->GetHeadPos(),
                           a->GetTailPos()))
            return true;
    }
    return false;
}

Ref<UEBezierPoint> UEScnDataBezier::GetPoint(int n) const {
    return mLstPoint->items.HasIndex(n) ? mLstPoint->items[n] : nullptr;
}

Ref<UEBezierSeg> UEScnDataBezier::GetSegment(int n) const {
    return mLstSeg.HasIndex(n) ? mLstSeg[n] : nullptr;
}

bool UEScnDataBezier::GetCurPointSeg(int point, InOut<Ref<UEBezierSeg>> segpre, InOut<Ref<UEBezierSeg>> segnex) const {
    // Only a bad index clears both results. For a good one the search runs to the end, so if
    // several segments match, the last is returned.
    if (!mLstPoint->items.HasIndex(point)) {
        segpre = segnex = nullptr;
        return false;
    }
    for (const Ref<UEBezierSeg>& segment : mLstSeg) {
        if (segment->TailIdx == point)
            segpre = segment;
        if (segment->HeadIdx == point)
            segnex = segment;
    }
    return true;
}

// Matches by point index, not by place in the list. Neither this nor GetNextSeg wraps round, so
// the last segment of a closed path has no next one.
Ref<UEBezierSeg> UEScnDataBezier::GetPreSeg(const Ref<UEBezierSeg>& seg) const {
    if (!seg || seg->HeadIdx <= 0 || seg->HeadIdx >= GetPointNum())
        return nullptr;
    const auto found = std::ranges::find(mLstSeg, seg->HeadIdx, &UEBezierSeg::TailIdx);
    return found == mLstSeg.end() ? nullptr : *found;
}

Ref<UEBezierSeg> UEScnDataBezier::GetNextSeg(const Ref<UEBezierSeg>& seg) const {
    if (!seg || seg->TailIdx <= 0 || seg->TailIdx >= GetPointNum() - 1)
        return nullptr;
    const auto found = std::ranges::find(mLstSeg, seg->TailIdx, &UEBezierSeg::HeadIdx);
    return found == mLstSeg.end() ? nullptr : *found;
}

Ref<UEBezierPoint> UEScnDataBezier::AddPoint(const Vector3& pos, int idx) {
    const auto point = New<UEBezierPoint>();
    point->Pos = pos;
    mLstPoint->items.Add(point);
    // The first point has nothing to join. The third makes a segment from point 1 to point 2.
    if (GetPointNum() > 1)
        mLstSeg.Add(StraightSegmentFrom(GetPointNum() - 2));
    UpdateBezierCurve();
    return point;
}

// Relies on segment i starting at point i. Inserting at 1 into segments 0-1 and 1-2 puts a new 1-2
// between them, and the old 1-2 becomes 2-3.
Ref<UEBezierPoint> UEScnDataBezier::InsertPoint(const Vector3& pos, int idx) {
    // At the end no point follows, so the new segment has to lead to the point instead of away
    // from it.
    if (idx == GetPointNum())
        return AddPoint(pos, idx);
    const auto point = New<UEBezierPoint>();
    point->Pos = pos;
    mLstPoint->items.Insert(idx, point);
    mLstSeg.Insert(idx, StraightSegmentFrom(idx));
    if (idx > 0) {
        mLstSeg[idx - 1]->TailIdx = idx;
        // The index already names the new point; the control moves with it, or the curve would
        // still bend toward the old end.
        mLstSeg[idx - 1]->TailCtrl = pos;
    }
    ShiftSegments(idx + 1, 1);
    UpdateBezierCurve();
    return point;
}

// Removing point 1 from segments 0-1, 1-2 and 2-3 drops the first; the second becomes 0-1 and
// takes over the dropped head control, and the third becomes 1-2.
bool UEScnDataBezier::RemovePoint(int index) {
    Ref<UEBezierSeg> before;
    Ref<UEBezierSeg> after;
    if (!GetCurPointSeg(index, before, after))
        return false;
    if (after) {
        ShiftSegments(mLstSeg.IndexOf(after), -1);
        if (before) {
            after->HeadCtrl = before->HeadCtrl;
            after->HeadIdx = before->HeadIdx;
        }
    }
    // The first point has no segment before it, so there the one after it goes.
    mLstSeg.Remove(before ? before : after);
    mLstPoint->items.RemoveAt(index);
    UpdateBezierCurve();
    return true;
}

// With the controls on the end points the cubic is a straight line. Both points must already be in
// the list, as they are read here.
Ref<UEBezierSeg> UEScnDataBezier::StraightSegmentFrom(int head) const {
    const auto segment = New<UEBezierSeg>();
    segment->Init(mLstPoint, head, head + 1, GetPoint(head)->Pos, GetPoint(head + 1)->Pos);
    return segment;
}

// Adds in double, where INT_MAX + 1 is exact; the same sum in int would overflow.
void UEScnDataBezier::ShiftSegments(int first, int by) {
    for (int i = first; i < mLstSeg.Count(); ++i) {
        // Indices come from files and scripts, and may be anything.
        mLstSeg[i]->HeadIdx = Math::ToInt(static_cast<double>(mLstSeg[i]->HeadIdx) + by);
        mLstSeg[i]->TailIdx = Math::ToInt(static_cast<double>(mLstSeg[i]->TailIdx) + by);
    }
}

// Only renumbers. The samples stay as they were until UpdateBezierCurve runs.
void UEScnDataBezier::CheckBezier() {
    for (int i = 0; i < mLstSeg.Count(); ++i) {
        mLstSeg[i]->HeadIdx = i;
        mLstSeg[i]->TailIdx = i + 1;
    }
}

void UEScnDataBezier::UpdateBezierCurve() {
    for (const Ref<UEBezierSeg>& segment : mLstSeg)
        segment->UpdateSegment();
}

void UEScnDataBezier::GeneratePathMoveSamples() {
    constexpr float kSmallestSpacing = 5;
    LstPathMoveSamples.Clear();
    LstPathMoveAABBs.Clear();
    if (GetPointNum() < 2 || mLstSeg.empty())
        return;
    // Points may have been moved since the last sampling, and the walk reads only samples and
    // accelerations from the segments.
    UpdateBezierCurve();
    PathWalk walk(*this, Math::Max(PathMoveCheckRadius, kSmallestSpacing), *mLstPoint->items.front());
    for (const Ref<UEBezierSeg>& segment : mLstSeg) {
        for (int i = 1; i < segment->LstSamples.Count(); ++i)
            walk.Step(*segment->LstSamples[i - 1], *segment->LstSamples[i], segment->Acceleration);
    }
    // The last point gets a sample even when less than a full spacing is left.
    walk.Drop(mLstPoint->items.back()->Pos);
}

bool UEScnDataBezier::Transfer(FieldTransfer& io) {
    // Checked before any field is read, so a refused file leaves the path's fields untouched.
    if (io.ReadsAbove(UEScnDataVersion::BEZIER_DATA_VERSION)) {
        UELogMan::LogError("bezier data was exported by a newer editor!");
        return false;
    }
    TransferBase(io, 7);
    TransferFlags(io);
    // Points go before segments, because a segment is bound to them by index as soon as it is
    // read.
    io.Items(mLstPoint->items, [&](Ref<UEBezierPoint>& point) {
        if (io.IsReading())
            point = GetCachedBezierPoint();
        io(point->Pos, point->Dir, point->Speed);
        if (io.Since(3))
            io(point->MoveActFlag);
    });
    io.Items(mLstSeg, [&](Ref<UEBezierSeg>& segment) { TransferSegment(io, segment); });
    if (io.Since(2)) {
        io.Items(LstPathMoveSamples, [&](Ref<UEBezierSample>& sample) {
            if (io.IsReading())
                sample = GetCachedBezierSample();
            io(sample->Pos, sample->Time, sample->Speed);
        });
        io(LstPathMoveAABBs);
    }
    return true;
}

void UEScnDataBezier::TransferFlags(FieldTransfer& io) {
    if (io.Since(2)) {
        io.ByteBool(PathMoveCurve);
        io(PathMoveCheckRadius);
    } else {
        // Older data holds neither field, so both are set here and nothing stays from earlier use
        // of the object.
        PathMoveCurve = false;
        PathMoveCheckRadius = kDefaultCheckRadius;
    }
    io(NextPathID, LoopType);
    io.ByteBool(PassMapVail);
    io.ByteBool(HighAccuracy);
    // From here on, a flag that the data is too old to hold keeps its present value.
    if (io.Since(4))
        io.ByteBool(ParadeCurve);
    if (io.Since(5))
        io.ByteBool(DoNotSkip);
    if (io.Since(6))
        io.ByteBool(HighAccuracySample);
}

// Writing resamples first, so that the stored length fits the current points. Reading calls Init
// last, once controls and indices are known; if both indices name points, that replaces the length
// just read.
void UEScnDataBezier::TransferSegment(FieldTransfer& io, Ref<UEBezierSeg>& segment) const {
    if (io.IsReading())
        segment = GetCachedBezierSeg();
    else
        segment->UpdateSegment();
    io(segment->HeadCtrl, segment->TailCtrl, segment->HeadIdx, segment->TailIdx, segment->Length);
    if (io.IsReading())
        segment->Init(mLstPoint, segment->HeadIdx, segment->TailIdx, segment->HeadCtrl, segment->TailCtrl);
}

} // namespace RUDavado
