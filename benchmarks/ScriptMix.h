#pragma once

#include "host/math/Vector3.h"
#include "host/object/Basics.h"

namespace Bench {

// Small classes with the signatures of the engine calls that a crowd's scripts make most: records in and out, out
// arguments, an unsigned number, properties, and a method inherited from a base.

/// Stands for a character's base: where it is and how it is turned.
class UE_SCRIPT MixBody : public Host::Object {
public:
    UE_PROPERTY Host::Vector3 Position() const;
    UE_PROPERTY void Position(const Host::Vector3& position);
    void SetRotationFloat3(float x, float y, float z, float w);

private:
    Host::Vector3 mPosition;
    float mRotation[4] = {0, 0, 0, 1};
};

/// Stands for a character, which is asked each frame what it plays.
class UE_SCRIPT MixActor : public MixBody {
public:
    bool IsActionPlaying(uint32_t nameHash) const;

private:
    uint32_t mPlaying = 0;
};

/// Stands for the ground of a map.
class UE_SCRIPT MixGround : public Host::Object {
public:
    float GetGroundHeight(const Host::Vector3& position, Host::Out<Host::Vector3> normal) const;
};

/// Stands for the camera that names are placed by.
class UE_SCRIPT MixCamera : public Host::Object {
public:
    void WorldToScreenPointFloat3(const Host::Vector3& point, Host::Out<float> x, Host::Out<float> y,
                                  Host::Out<float> z) const;
};

/// Stands for a panel of the interface and a label on it.
class UE_SCRIPT MixWidget : public Host::Object {
public:
    UE_PROPERTY Host::Vector3 localPosition() const;
    UE_PROPERTY void localPosition(const Host::Vector3& position);
    Host::Vector3 GetLocalPositionByScreenPosition(const Host::Vector2& screen) const;

private:
    Host::Vector3 mLocalPosition;
};

} // namespace Bench
