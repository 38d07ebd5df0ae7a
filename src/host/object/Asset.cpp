/*
 * Clones an asset by creating an object of the same class, filling its saved fields and renaming
 * it, and destroys one by retiring it and then letting it unload what it holds.
 */
#include "host/object/Asset.h"

#include "host/object/Watched.h"

#include "host/reflect/Cloner.h"

namespace Host {

Ref<Asset> Asset::MakeCopy() const {
    const Ref<Asset> copy = As<Asset>(GetType().Create());
    if (!copy)
        throw Error("the asset '" + Name() + "' cannot be cloned");
    Cloner cloner;
    // The pair is registered before any field is copied, so the cloner already knows the copy
    // while it works through the fields.
    cloner.AddTwin(*this, *copy);
    cloner.CopySavedFields(*this, *copy);
    return copy;
}

void Asset::DestroySelf() {
    if (IsDestroyed())
        return;
    Retire();
    OnUnload();
    // References to it, which `Watched` fields may hold, now test false.
    FieldChanges::Note();
}

Ref<HostObject> Asset::CloneSelf() {
    const Ref<Asset> copy = MakeCopy();
    copy->Name(Name() + "(Clone)");
    return copy;
}

} // namespace Host
