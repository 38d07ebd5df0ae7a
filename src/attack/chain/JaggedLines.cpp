/*
 * Draws lightning that keeps changing its shape at random. Start takes the renderer, and Update
 * calls the subclass's SetLine whenever the segment clock runs out. Bolts split the way between
 * two points again and again, moving each midpoint by an offset whose reach halves with each
 * level; the circle displaces points on a ring. New end points show in the next shape, while new
 * widths passed to SetParam apply at once.
 */
#include "attack/chain/JaggedLines.h"

#include "host/math/Random.h"
#include "host/object/Scene.h"
#include "host/render/LineRenderer.h"

namespace RUDavado {

void JaggedLine::Start() {
    TakeLine(Color::White(), Color::White());
    SetWidths(StartWidth, EndWidth);
    RestartClocks();
}

void JaggedLine::RestartClocks() {
    time = totalTime = MaxTime = 0;
}

void JaggedLine::OnEnable() {
    totalTime = 0;
}

void JaggedLine::Update() {
    time += Time::Delta();
    totalTime += Time::Delta();
    if (time < SegmentTime)
        return;
    time = 0;
    // Tested only when a shape is due, so with 0.2 seconds between shapes a limit of 0.5 ends at
    // about 0.6.
    if (MaxTime > 0 && totalTime > MaxTime)
        OwnObject().SetActive(false);
    SetLine();
}

Vector3 JaggedLine::RandomOffset(const Vector3& reach) {
    const float x = Random::Value() - 0.5f;
    const float y = Random::Value() * 0.5f;
    const float z = Random::Value() - 0.5f;
    // A reach of 10 gives -5 to 5 in x and z, and 0 to 5 in y.
    return Vector3::Scale({x, y, z}, reach);
}

void MidPointBolt::Start() {
    JaggedLine::Start();
    mLineRender->useWorldSpace = true;
}

Vector3 MidPointBolt::StartP() const {
    return NoTarget ? Trans()->Position() : StartPos;
}

Vector3 MidPointBolt::EndP() const {
    return NoTarget ? Trans()->Position() + Trans()->Forward() * NoTargetExtendLength : EndPos;
}

void MidPointBolt::DrawBolt(const Vector3& displacement) {
    if (!mLineRender)
        return;
    mLineRender->positions.Clear();
    // Halving never brings an infinite displacement below the step, nor a positive one below a
    // step of 0, so the recursion would not end.
    if (StepLength > 0 && displacement.IsFinite())
        CollectLinPos(StartP(), EndP(), displacement);
    else
        mLineRender->positions.Add(StartP());
    mLineRender->positions.Add(EndP());
}

void MidPointBolt::CollectLinPos(const Vector3& start, const Vector3& end, const Vector3& displace) {
    // Leaves room for the end point that `DrawBolt` adds. At the limit the remaining pieces are
    // dropped and a straight piece leads to the end.
    if (mLineRender->PositionCount() >= MAX_POINT - 1)
        return;
    // The largest axis decides. A displacement of 15 with a step of 1 is halved four times, to
    // 0.9375, which gives 16 pieces.
    if (std::max({displace.x, displace.y, displace.z}) < StepLength) {
        mLineRender->positions.Add(start);
        return;
    }
    const Vector3 middle = (start + end) / 2 + RandomOffset(displace);
    // The first half goes first, as points are added in the order in which the line runs. Each
    // piece adds only its start, which is also the end of the piece before.
    CollectLinPos(start, middle, displace / 2);
    CollectLinPos(middle, end, displace / 2);
}

void UELightningChainByMidPoint::Begin(const UELightningParam& param) {
    RestartClocks();
    SetParam(param);
}

void UELightningChainByMidPoint::UpdateInfo(const UELightningParam& param) {
    SetParam(param);
}

void UELightningChainByMidPoint::SetParam(const UELightningParam& param) {
    StartWidth = param.StartWidth;
    EndWidth = param.EndWidth;
    StepLength = param.StepLength;
    Displacement = param.Displacement;
    SegmentTime = param.SegmentTime;
    StartPos = param.StartPos;
    EndPos = param.EndPos;
    // Has no effect before `Start`, which applies the stored widths itself.
    SetWidths(StartWidth, EndWidth);
}

void UELightningChainByMidPoint::SetLine() {
    DrawBolt(Vector3::One() * Displacement);
}

void UELightningChainByMidPointDetail::SetLine() {
    DrawBolt(Displacement);
}

void UELightningChainCircle::SetLine() {
    if (!mLineRender)
        return;
    mLineRender->positions.Clear();
    // Also keeps the step from dividing by zero and the closing point from being read out of an
    // empty line.
    if (Segment <= 0)
        return;
    CollectLineOriPos(CenterPos, Radius, Displacement);
    mLineRender->positions.Add(mLineRender->GetPosition(0));
}

void UELightningChainCircle::CollectLineOriPos(const Vector3& center, float radius, float displace) {
    const int count = std::min(Segment, MAX_POINT);
    const float step = 360 / static_cast<float>(count) * Math::DegToRad;
    float angle = 0;
    for (int i = 0; i < count; ++i) {
        angle += step;
        const Vector3 onRing = center + Vector3(std::cos(angle), 0, std::sin(angle)) * radius;
        mLineRender->positions.Add(onRing + RandomOffset(Vector3::One() * displace));
    }
}

} // namespace RUDavado
