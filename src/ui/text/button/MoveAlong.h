#pragma once

#include "core/Prelude.h"
#include "host/math/Math.h"
#include "host/object/Behaviour.h"

namespace UEDialog {

/// Moves its object along a closed path, frame by frame. Main thread only.
class UE_SCRIPT MoveAlongBase : public Behaviour {
public:
    UE_SAVED float Speed = 1;
    /// Whether the path lies in the parent's space, or else in the world.
    UE_SAVED bool IsLocal = true;
    UE_SAVED bool MoveOnStart = true;

    /// Goes on from where it stopped.
    virtual void StartMove();
    void StopMove() { mIsMoving = false; }
    virtual void Reset() {}
    virtual float GetSpeed() const { return Speed; }
    /// `delta` is in seconds.
    virtual void ApplyDelta(float delta) {}
    void Show(bool isShow);

    Vector3 GetPosition() const;
    void SetPosition(const Vector3& pos);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& rot);

protected:
    void Start() override;
    void Update() override;
    Handle<Transform> Target() const;

private:
    /// Its own transform when empty.
    UE_SAVED Handle<Transform> mTarget;
    bool mIsMoving = false;
};

/// Runs from vertex to vertex, and from the last back to the first.
class UE_SCRIPT MoveAlongPolygon : public MoveAlongBase {
public:
    /// Local units per second at a speed of 1.
    static constexpr float LOCAL_SPEED_RATIO = 350;

    UE_SAVED List<Vector3> Vertexes;

    void InitVertexes(const List<Vector3>& vertexes) { Vertexes = vertexes; }
    void StartMove() override;
    void Reset() override;
    float GetSpeed() const override;
    void ApplyDelta(float delta) override;

    Vector3 GetMoveDir() const;
    Vector3 GetStartPos() const;
    Vector3 GetDestPos() const;
    /// -1 without vertexes.
    int GetNextIndex() const;

protected:
    void Start() override;

private:
    /// Where the current edge starts.
    int mIndex = 0;
};

/// Makes `Speed` turns a second around a centre, with its up direction pointing outward.
class UE_SCRIPT MoveAlongCircle : public MoveAlongBase {
public:
    UE_SAVED float R = 0;
    UE_SAVED Vector3 Center;

    void ApplyDelta(float delta) override;
};

} // namespace UEDialog
