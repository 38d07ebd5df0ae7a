#pragma once

// What moves an attachment on top of its hanging. The attachment part owns one of each. Main thread only.

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace RUDavado {

class UEEntity;
class UEModelAttachImplement;

/// Only `TRICK1`, rising, and `TRICK2`, falling, are used.
enum class SURROUNDSTATE : int32_t { IDLE = 0, CHASE, TRICK1, TRICK2, TRICK3, TRICK4, TRICK5, TRICK6 };

/// Circles an attachment around an entity: one turn rising, and one turn falling.
class UETrickSurroundMove : public Object {
public:
    // The counter is in milliseconds.
    static constexpr float BEGIN_STATE_CNT = 5442;
    static constexpr float CLOCKWISE_CNT = 3141.594f;
    static constexpr float DOUBLE_CLOCKWISE_CNT = 6283.188f;
    /// Metres of height for each count.
    static constexpr float ONE_TICK_TIME = 0.00034f;
    /// From the centre of the circle to its start.
    static constexpr Vector3 ROTATE_VECTOR{-0.5f, 0, -0.5f};

    explicit UETrickSurroundMove(const Ref<UEModelAttachImplement>& parent) : Parent(parent) {}

    Weak<UEModelAttachImplement> Parent;
    Weak<UEEntity> TargetEntity;
    bool InUse = false;
    SURROUNDSTATE CurState = SURROUNDSTATE::TRICK1;
    float StateCnt = 0;

    /// Goes on from where it stopped.
    void Begin(const Ref<UEEntity>& target);
    /// Stops. The next run starts late in the falling turn.
    void Reset();
    /// `deltime` is in seconds.
    void TickSurroundFollow(float deltime);

private:
    float mDegree = 0;
};

/// Keeps an attachment at the position of its float target, without lag.
class UEFloatMove : public Object {
public:
    explicit UEFloatMove(const Ref<UEModelAttachImplement>& parent) : Parent(parent) {}

    Weak<UEModelAttachImplement> Parent;
    bool InUse = false;
    /// Where the attachment was at the last reset.
    Vector3 CurPos;
    float Speed = 0;

    void Begin(const Ref<UEEntity>& target);
    void Reset();
    void TickFloatFollow(float deltime);
};

} // namespace RUDavado
