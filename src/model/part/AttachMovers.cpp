/*
 * Moves an attachment by writing positions to the part that owns the mover: one mover circles a
 * target entity while it climbs and sinks, the other copies the float target's position. Begin
 * turns a mover on and Reset turns it off. Between the two, each tick writes a position as long as
 * the objects it needs still exist.
 */
#include "model/part/AttachMovers.h"

#include "core/UEMathUtil.h"
#include "entity/UEEntity.h"
#include "model/part/UEModelAttachImplement.h"

namespace RUDavado {
namespace {

constexpr float kCountsPerSecond = 1000;
constexpr float kRadiansPerCount = 0.002f;
/// Metres above the target's position.
constexpr float kLowestHeight = 0.7f;

} // namespace

void UETrickSurroundMove::Begin(const Ref<UEEntity>& target) {
    InUse = true;
    TargetEntity = target;
}

void UETrickSurroundMove::Reset() {
    CurState = SURROUNDSTATE::TRICK1;
    StateCnt = BEGIN_STATE_CNT;
    InUse = false;
    TargetEntity.Reset();
    mDegree = 0;
}

void UETrickSurroundMove::TickSurroundFollow(float deltime) {
    if (!InUse || !TargetEntity || !Parent)
        return;
    // The steps are real time, so one of them may span many cycles.
    StateCnt = std::fmod(StateCnt + deltime * kCountsPerSecond, DOUBLE_CLOCKWISE_CNT);
    const bool rising = StateCnt < CLOCKWISE_CNT;
    CurState = rising ? SURROUNDSTATE::TRICK1 : SURROUNDSTATE::TRICK2;
    mDegree = std::fmod(UEMathUtil::RadianToDegree(StateCnt * kRadiansPerCount), 360.0f);

    // The climb mirrors around the half cycle, so the height never jumps: a count of 3141.594
    // gives about 1.07 m, and 4000 gives (6283.188 - 4000) * 0.00034, about 0.78 m.
    const float climb = (rising ? StateCnt : DOUBLE_CLOCKWISE_CNT - StateCnt) * ONE_TICK_TIME;
    const Vector3 offset = Quaternion::AngleAxis(mDegree, Vector3::Up()) * ROTATE_VECTOR;
    Parent->SetAttachPos(TargetEntity->GetPos() + offset.WithY(kLowestHeight + climb));
}

void UEFloatMove::Begin(const Ref<UEEntity>& target) {
    InUse = true;
}

void UEFloatMove::Reset() {
    CurPos = Parent ? Parent->GetAttachPos() : Vector3::Zero();
    Speed = 0;
    InUse = false;
}

void UEFloatMove::TickFloatFollow(float deltime) {
    if (InUse && Parent)
        Parent->SetAttachPos(Parent->GetFloatTargetPos());
}

} // namespace RUDavado
