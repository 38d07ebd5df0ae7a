#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class Bundle;
}

namespace RUDavado {

/// A developer's probe for leaks: shows one cut-scene from the packaged "effecttest.bundle". The R key destroys it, and
/// the T key unloads the assets that nothing uses any more.
class BundleLoader : public Behaviour {
public:
    UE_SAVED std::string templatePath = "Assets/Resources/KSequencerData/EffectTest.template";

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Bundle> mBundle;
    Handle<SceneObject> mInstance;
};

} // namespace RUDavado
