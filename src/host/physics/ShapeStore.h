#pragma once

#include "host/math/Quaternion.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace Host {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

/// Owns the physics library's shapes and their data, which point at one another without owning. Private to this folder.
class ShapeStore {
public:
    template <class T, class... Arguments>
    T* Make(Arguments&&... arguments) {
        const std::shared_ptr<T> made(new T(std::forward<Arguments>(arguments)...));
        mParts.push_back(made);
        return made.get();
    }

private:
    std::vector<std::shared_ptr<void>> mParts;
};

} // namespace Host
