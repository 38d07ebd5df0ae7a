#pragma once

// The tweens that run one value of their own object from `from` to `to`.

#include "host/math/Math.h"
#include "host/toolkit/tween/Tween.h"

namespace Host {

/// The alpha of the widget or panel on its object, or else of the first one below it.
class UE_SCRIPT AlphaTween : public Tween {
public:
    UE_SAVED float from = 1;
    UE_SAVED float to = 1;

    UE_PROPERTY float Value() const;
    UE_PROPERTY void Value(float alpha);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class UE_SCRIPT WidthTween : public Tween {
public:
    UE_SAVED int from = 100;
    UE_SAVED int to = 100;

    UE_PROPERTY int Value() const;
    UE_PROPERTY void Value(int width);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class UE_SCRIPT HeightTween : public Tween {
public:
    UE_SAVED int from = 100;
    UE_SAVED int to = 100;

    UE_PROPERTY int Value() const;
    UE_PROPERTY void Value(int height);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// An anchored widget keeps its anchors, whose offsets move with it.
class UE_SCRIPT PositionTween : public Tween {
public:
    UE_SAVED Vector3 from;
    UE_SAVED Vector3 to;
    UE_SAVED bool worldSpace = false;

    UE_PROPERTY Vector3 Value() const;
    UE_PROPERTY void Value(const Vector3& position);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }
    /// Glides from wherever the object is to `position`. Without a duration it stops at the old end instead.
    void SetDurationAndTargetPosInPlaying(float newDuration, const Vector3& position);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Local Euler angles in degrees, each run on its own, so that 0 to 360 is a whole turn.
class UE_SCRIPT RotationTween : public Tween {
public:
    UE_SAVED Vector3 from;
    UE_SAVED Vector3 to;

    UE_PROPERTY Vector3 Value() const;
    UE_PROPERTY void Value(const Vector3& degrees);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class UE_SCRIPT ScaleTween : public Tween {
public:
    UE_SAVED Vector3 from = Vector3::One();
    UE_SAVED Vector3 to = Vector3::One();

    UE_PROPERTY Vector3 Value() const;
    UE_PROPERTY void Value(const Vector3& scale);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// World position, world rotation and local scale. Without `from` it starts where the object is when first sampled.
class UE_SCRIPT TransformTween : public Tween {
public:
    UE_SAVED Handle<Transform> from;
    UE_SAVED Handle<Transform> to;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    std::optional<Pose> mOwnStart;
};

} // namespace Host
