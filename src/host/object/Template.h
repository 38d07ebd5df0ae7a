#pragma once

#include "host/object/Asset.h"

namespace Host {

/// An asset that owns a dormant tree of scene objects. The tree can be inspected and changed, but gets no
/// notifications and is found by no search; `Instantiate` makes a live copy. Main thread only.
class UE_SCRIPT Template : public Asset {
public:
    /// Takes over a tree begun with `SceneObject::CreateDormant`.
    UE_HIDDEN explicit Template(const Handle<SceneObject>& root);
    ~Template() override;

    UE_PROPERTY Handle<SceneObject> Root() const { return mRoot; }
    /// The copy keeps the template's local pose, under `parent` or at the scene root.
    Handle<SceneObject> Instantiate(const Handle<Transform>& parent = nullptr) const;

protected:
    void OnUnload() override;
    /// Cloning a template instantiates it.
    Ref<HostObject> CloneSelf() override;

private:
    Handle<SceneObject> mRoot;
};

} // namespace Host
