#pragma once

#include <cstdint>

namespace Host {

/// Grows whenever any transform's world pose may change or a scene object is destroyed: while it stands still, every
/// transform's `PoseVersion` and every handle to a transform reads as it did. Kept by `Transform` and `SceneObject`;
/// main thread only.
class PoseChanges {
public:
    static uint64_t Count() { return sCount; }
    static void Note() { ++sCount; }

private:
    static inline uint64_t sCount = 0;
};

} // namespace Host
