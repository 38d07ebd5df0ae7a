#pragma once

#include "host/object/HostObject.h"

namespace Host {

/// Base of meshes, materials, textures, templates and the like. Counted: held by `Ref`, and freed with the last one.
/// It may be made on a worker thread, and belongs to the main thread from then on.
class UE_SCRIPT Asset : public HostObject {
protected:
    Asset() = default;
    Asset(const Asset&) = default;

    /// Gives back what the asset holds when it is destroyed or unloaded while references to it remain.
    virtual void OnUnload() {}
    /// A new asset of the same class with the same saved fields. Kinds that hold more than that override it.
    virtual Ref<Asset> MakeCopy() const;

    void DestroySelf() override;
    Ref<HostObject> CloneSelf() override;
};

} // namespace Host
