/*
 * Hides the object's renderers, requests one material, and shows them again once it has been
 * assigned. Awake starts the request and OnLoadTexture finishes it, then destroys the component.
 * OnDestroy either withdraws the pending request or gives back the reference, using
 * TexturePathName as the record of what is still owed.
 */
#include "resource/behaviours/UEMaterialTextureConf.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "host/particle/ParticleSystem.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/render/TrailRenderer.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {

void UEMaterialTextureConf::Awake() {
    if (TexturePathName.empty())
        return;
    // The renderers must be found and hidden before the request: a material that is loaded already
    // arrives within GetAsset, and hiding them afterwards would undo its SetRenderEnable(true).
    SetRenderInfo();
    SetRenderEnable(false);
    RUDavadoRoot::ResMgr()->GetAsset(TexturePathName, {this, &UEMaterialTextureConf::OnLoadTexture},
                                     LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC);
}

void UEMaterialTextureConf::OnDestroy() {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    // A request that is withdrawn has counted no reference.
    if (resources && !resources->ReleaseAssetCallback(TexturePathName, {this, &UEMaterialTextureConf::OnLoadTexture}))
        resources->ReleaseAsset(TexturePathName, false);
    // Cleared last, since both calls above need the name.
    TexturePathName.clear();
    mDestroy = true;
}

void UEMaterialTextureConf::SetRenderInfo() {
    mPs = GetComponent<ParticleSystem>();
    mMr = GetComponent<MeshRenderer>();
    mTr = GetComponent<TrailRenderer>();
}

void UEMaterialTextureConf::SetRenderEnable(bool flag) {
    for (const Handle<Renderer>& renderer : Renderers())
        renderer->Enabled(flag);
}

void UEMaterialTextureConf::SetMatPathName(const std::string& path) {
    TexturePathName = path;
}

void UEMaterialTextureConf::OnLoadTexture(const std::string& name, const Ref<Object>& obj) {
    try {
        if (const Ref<Material> material = As<Material>(obj); material && !mDestroy) {
            for (const Handle<Renderer>& renderer : Renderers())
                renderer->SharedMaterial(material);
            SetRenderEnable(true);
        } else {
            // Emptying the name while releasing keeps OnDestroy from giving the same reference
            // back again, as the manager ignores empty names. On success the name stays, and
            // OnDestroy releases it.
            RUDavadoRoot::ResMgr()->ReleaseAsset(std::exchange(TexturePathName, {}), false);
        }
        UEGameObjectUtil::Destroy(this);
    } catch (const std::exception& error) {
        // An exception ends here and does not reach the loader that called back.
        UELogMan::LogException(error);
    }
}

List<Handle<Renderer>> UEMaterialTextureConf::Renderers() const {
    List<Handle<Renderer>> renderers{mPs, mMr, mTr};
    // Dropping the empty handles lets callers use each entry without a check.
    renderers.RemoveAll([](const Handle<Renderer>& renderer) { return !renderer; });
    return renderers;
}

} // namespace RUDavado
