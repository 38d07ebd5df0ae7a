#include "host/object/Asset.h"

namespace Host {

Ref<Asset> Asset::MakeCopy() const {
    // TODO(host/reflect): create this asset's type and copy its saved fields
    throw Error("the asset '" + Name() + "' cannot be cloned");
}

void Asset::DestroySelf() {
    if (IsDestroyed())
        return;
    Retire();
    OnUnload();
}

Ref<HostObject> Asset::CloneSelf() {
    const Ref<Asset> copy = MakeCopy();
    copy->Name(Name() + "(Clone)");
    return copy;
}

} // namespace Host
