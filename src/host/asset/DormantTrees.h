#pragma once

#include "host/object/Objects.h"
#include "host/object/SceneObject.h"

namespace Host {

/// Owns dormant roots until they are taken, so that a build that fails half way leaves nothing behind.
class DormantTrees {
public:
    DormantTrees() = default;
    DormantTrees(const DormantTrees&) = delete;
    ~DormantTrees() { Destroy(); }

    const List<Handle<SceneObject>>& Roots() const { return mRoots; }
    void Add(const Handle<SceneObject>& root) { mRoots.Add(root); }
    List<Handle<SceneObject>> Take() { return std::exchange(mRoots, {}); }
    void Destroy() {
        for (const Handle<SceneObject>& root : Take())
            Objects::DestroyNow(root);
    }

private:
    List<Handle<SceneObject>> mRoots;
};

} // namespace Host
