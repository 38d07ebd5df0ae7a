/*
 * Plain stores, one comparison and a little fixed arithmetic stand in for engine calls.
 */
#include "benchmarks/ScriptMix.h"

namespace Bench {

using Host::Vector2;
using Host::Vector3;

Vector3 MixBody::Position() const {
    return mPosition;
}

void MixBody::Position(const Vector3& position) {
    mPosition = position;
}

void MixBody::SetRotationFloat3(float x, float y, float z, float w) {
    mRotation[0] = x;
    mRotation[1] = y;
    mRotation[2] = z;
    mRotation[3] = w;
}

bool MixActor::IsActionPlaying(uint32_t nameHash) const {
    return mPlaying == nameHash;
}

// A tilted plane: x = 2 and z = 2 give 0.2 - 0.1 = 0.1. The normal is a constant.
float MixGround::GetGroundHeight(const Vector3& position, Vector3& normal) const {
    normal = Vector3(0, 1, 0);
    return 0.1f * position.x - 0.05f * position.z;
}

void MixCamera::WorldToScreenPointFloat3(const Vector3& point, float& x, float& y, float& z) const {
    // The point (1, 2, 0) has depth 10 and lands at (530, 370). The benchmark's z stays between 2
    // and 4, clear of -10, where the depth would be zero.
    const float depth = point.z + 10;
    x = 480 + 500 * point.x / depth;
    y = 270 + 500 * point.y / depth;
    z = depth;
}

Vector3 MixWidget::localPosition() const {
    return mLocalPosition;
}

void MixWidget::localPosition(const Vector3& position) {
    mLocalPosition = position;
}

// The centre (480, 270) gives (0, 0, 1). The y axis is flipped: a screen y of 370 gives -100.
Vector3 MixWidget::GetLocalPositionByScreenPosition(const Vector2& screen) const {
    return {screen.x - 480, 270 - screen.y, 1};
}

} // namespace Bench
