/*
 * Turns the cubic curve between two path points into a timed polyline and answers position and
 * direction queries by time. Init binds the points and controls and calls UpdateSegment, which
 * probes the curve, keeps the places where it bends and has TimeSamples give them times and
 * speeds. The runtime queries work from those stored samples, so a moved point or control has no
 * effect on the steps until UpdateSegment runs again.
 */
#include "scenedata/bezier/UEBezierSeg.h"

#include "host/math/Quaternion.h"
#include "scenedata/UEScnData.h"

namespace RUDavado {

void UEBezierPoint::CloneData(const Ref<UEBezierPoint>& point) {
    *this = *point;
}

void UEBezierPoint::Reset() {
    *this = {};
}

void UEBezierSample::Reset() {
    *this = {};
}

void UEBezierSeg::Init(const List<Ref<UEBezierPoint>>& lstPt, int idxHead, int idxTail, const Vector3& ctrlHead,
                       const Vector3& ctrlTail) {
    const auto points = New<BezierPoints>();
    points->items = lstPt;
    Init(points, idxHead, idxTail, ctrlHead, ctrlTail);
}

void UEBezierSeg::Init(const Ref<BezierPoints>& points, int idxHead, int idxTail, const Vector3& ctrlHead,
                       const Vector3& ctrlTail) {
    mLstPoints = points;
    HeadIdx = idxHead;
    TailIdx = idxTail;
    HeadCtrl = ctrlHead;
    TailCtrl = ctrlTail;
    UpdateSegment();
}

void UEBezierSeg::UpdateSegment() {
    // The cosine of about a quarter of a degree; a probe where the line bends less than that is
    // left out.
    constexpr float kStraightCosine = 0.99999f;
    if (!GetHeadPoint() || !GetTailPoint())
        return;
    const int steps = StepCount();
    LstSamples.Clear();
    Length = 0;
    AppendSample(GetHeadPos());

    // With 5 steps the probes lie at u = 0.2, 0.4, 0.6 and 0.8. Each candidate is judged by the
    // direction from the last kept sample and the direction to the next probe, so slow bending
    // adds up until it is kept.
    Vector3 current = Bezier(1.0f / steps, true);
    for (int i = 2; i < steps; ++i) {
        const Vector3 next = Bezier(static_cast<float>(i) / steps, true);
        const Vector3 behind = current - LstSamples.back()->Pos;
        const Vector3 ahead = next - current;
        if (behind.SqrMagnitude() == 0 || ahead.SqrMagnitude() == 0)
            return;
        if (std::abs(Vector3::Dot(behind.Normalized(), ahead.Normalized())) < kStraightCosine)
            AppendSample(current);
        current = next;
    }
    AppendSample(GetTailPos());
    // Needs the final Length and both end samples, so it comes after the tail is appended.
    TimeSamples();
    NeedUpdate = true;
}

// Takes about one step for each metre of chord, and up to twice that when the controls stand at a
// right angle. A chord of 2 m still gets 5 steps, and one of 40 m at a right angle is held to 50.
int UEBezierSeg::StepCount() const {
    constexpr int kFewestSteps = 5;
    constexpr int kMostSteps = 50;
    // The angle is that between the controls as seen from the map's origin. Maps were sampled this way.
    const float angle = std::acos(Vector3::Dot(HeadCtrl.Normalized(), TailCtrl.Normalized()));
    const float chord = Vector3::Distance(GetHeadPos(), GetTailPos());
    return std::clamp(Math::ToInt(chord * (std::abs(std::sin(angle)) + 1) + 0.5f), kFewestSteps, kMostSteps);
}

void UEBezierSeg::AppendSample(const Vector3& position) {
    // Length grows by the distance from the previous sample, so the caller has to clear the list
    // and Length together.
    if (!LstSamples.empty())
        Length += Vector3::Distance(LstSamples.back()->Pos, position);
    LstSamples.Add(UEScnData::GetCachedBezierSample());
    LstSamples.back()->Pos = position;
}

// Time is length over mean speed. From 2 to 4 m/s over 12 m takes 24 / 6 = 4 s at an acceleration
// of 0.5; a sample 5 m along then has speed sqrt(4 + 5) = 3 and time (3 - 2) / 0.5 = 2 s.
void UEBezierSeg::TimeSamples() {
    const float head = GetHeadSpeed();
    const float tail = GetTailSpeed();
    // Two resting ends would divide by zero, so the time becomes the largest float instead.
    SegTime = head + tail > 0 ? 2 * Length / (head + tail) : Math::MaxFloat;
    Acceleration = SegTime > Math::Epsilon ? (tail - head) / SegTime : Math::MaxFloat;

    float walked = 0;
    for (int i = 1; i + 1 < LstSamples.Count(); ++i) {
        UEBezierSample& sample = *LstSamples[i];
        walked += Vector3::Distance(LstSamples[i - 1]->Pos, sample.Pos);
        sample.Speed = std::sqrt(head * head + 2 * Acceleration * walked);
        // At constant speed the general formula would divide by zero.
        sample.Time = Acceleration == 0 ? walked / head : (sample.Speed - head) / Acceleration;
    }
    // The ends take their exact values rather than ones worked out through the square root.
    LstSamples.front()->Time = 0;
    LstSamples.front()->Speed = head;
    LstSamples.back()->Time = SegTime;
    LstSamples.back()->Speed = tail;
}

void UEBezierSeg::Reset() {
    // The samples are handed over before the assignment below empties the list.
    ReleaseParts(LstSamples, UEScnData::CachedLstPathMoveSamples);
    *this = {};
}

// Expands the cubic into powers of u: at 0 only the start is left, and at 1 the terms add up to
// the end. Going backward swaps the ends and the controls, so u = 0.25 backward is the point at
// 0.75 forward. Once a list is bound, both indices must name points.
Vector3 UEBezierSeg::Bezier(float u, bool forward) const {
    if (!mLstPoints)
        return {};
    const Vector3 from = PointAt(forward ? HeadIdx : TailIdx)->Pos;
    const Vector3 to = PointAt(forward ? TailIdx : HeadIdx)->Pos;
    const Vector3 first = forward ? HeadCtrl : TailCtrl;
    const Vector3 second = forward ? TailCtrl : HeadCtrl;
    const Vector3 c = 3 * (first - from);
    const Vector3 b = 3 * (second - first) - c;
    const Vector3 a = to - from - c - b;
    return from + c * u + b * (u * u) + a * (u * u * u);
}

Vector3 UEBezierSeg::Vector(float u, bool forward) const {
    const Vector3 from = PointAt(forward ? HeadIdx : TailIdx)->Dir;
    const Vector3 to = PointAt(forward ? TailIdx : HeadIdx)->Dir;
    if (u >= 1)
        return to;
    const float cosine = Vector3::Dot(from.Normalized(), to.Normalized());
    // Rounding can push the cosine of parallel directions above 1, where acos has no result.
    if (u <= 0 || cosine > 1)
        return from;
    const float degrees = std::acos(std::max(cosine, -1.0f)) * Math::RadToDeg;
    const Vector3 axis = Vector3::Cross(from.Normalized(), to.Normalized()).Normalized();
    // The angle and the length are blended separately: forward at u = 0.5, directions 90 degrees
    // apart with lengths 2 and 4 give one turned by 45 degrees with length 3.
    const Vector3 turned = Quaternion::AngleAxis(u * degrees, axis) * from.Normalized();
    return (forward ? turned : -turned) * Math::LerpUnclamped(from.Magnitude(), to.Magnitude(), u);
}

// Picks the first step whose end is not earlier than the time. A time equal to a sample's belongs
// to the step that ends there, and a negative time falls in step 0.
int UEBezierSeg::StepAt(float timesec) const {
    for (int i = 0; i + 1 < LstSamples.Count(); ++i) {
        if (!(LstSamples[i + 1]->Time < timesec))
            return i;
    }
    return -1;
}

Vector3 UEBezierSeg::DirectionOfStep(int step) const {
    return (LstSamples[step + 1]->Pos - LstSamples[step]->Pos).Normalized();
}

Vector3 UEBezierSeg::GetRuntimePos(float timesec) const {
    const int step = StepAt(timesec);
    if (step < 0)
        return GetTailPos();
    const UEBezierSample& from = *LstSamples[step];
    const float elapsed = timesec - from.Time;
    // Distance under constant acceleration from the step's first sample: 1 s after a sample with
    // speed 3, at an acceleration of 0.5, gives 3.25 m.
    return from.Pos + DirectionOfStep(step) * (elapsed * from.Speed + elapsed * elapsed * Acceleration * 0.5f);
}

Vector3 UEBezierSeg::GetRuntimeDir(float timesec) const {
    if (const int step = StepAt(timesec); step >= 0)
        return DirectionOfStep(step);
    return GetTailPoint() ? GetTailPoint()->Dir : Vector3();
}

// The point getters rely on this one bounds check; an unbound segment and a bad index both give
// null.
Ref<UEBezierPoint> UEBezierSeg::PointAt(int index) const {
    return mLstPoints && mLstPoints->items.HasIndex(index) ? mLstPoints->items[index] : nullptr;
}

Ref<UEBezierPoint> UEBezierSeg::GetHeadPoint() const {
    return PointAt(HeadIdx);
}

Ref<UEBezierPoint> UEBezierSeg::GetTailPoint() const {
    return PointAt(TailIdx);
}

Vector3 UEBezierSeg::GetHeadPos() const {
    return GetHeadPoint() ? GetHeadPoint()->Pos : Vector3();
}

Vector3 UEBezierSeg::GetTailPos() const {
    return GetTailPoint() ? GetTailPoint()->Pos : Vector3();
}

float UEBezierSeg::GetHeadSpeed() const {
    return GetHeadPoint() ? GetHeadPoint()->Speed : 0;
}

float UEBezierSeg::GetTailSpeed() const {
    return GetTailPoint() ? GetTailPoint()->Speed : 0;
}

} // namespace RUDavado
