/*
 * Opens the packaged bundle in Start and places the template found at templatePath in the scene,
 * while Update polls the two keys.
 */
#include "resource/web/BundleLoader.h"

#include "host/asset/Assets.h"
#include "host/asset/Bundle.h"
#include "host/input/Input.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "resource/web/UEWWWUtil.h"

namespace RUDavado {

void BundleLoader::Start() {
    const std::string path = UEWWWUtil::GetBundleFilePathForLoadFromFile("effecttest.bundle", true);
    // Only a bundle that fails to open is logged; a template that does not load leaves mInstance
    // empty without a message.
    mBundle = Bundle::Open(path);
    if (!mBundle)
        Log::Error("load bundle error " + path);
    else if (const Ref<Template> cutScene = mBundle->Load<Template>(templatePath))
        mInstance = cutScene->Instantiate();
}

void BundleLoader::Update() {
    if (Input::WasKeyPressed(Key::R))
        Objects::Destroy(mInstance);
    if (Input::WasKeyPressed(Key::T))
        Assets::UnloadUnused();
}

} // namespace RUDavado
