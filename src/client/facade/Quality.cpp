/*
 * Applies graphics settings to the shadow manager, the global shader detail and the camera. Shadow
 * level and shader detail are set together, since low-memory devices and disabled shadows both
 * lead to the plainer shaders; the remaining settings go straight to the camera.
 */
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "host/render/Shader.h"
#include "render/UERenderLayerDef.h"
#include "render/camera/UECamera.h"
#include "render/shadow/UEShadowManager.h"

namespace RUDavado {
namespace {

constexpr int kPlainShaderDetail = 200;
constexpr int kFullShaderDetail = 300;

} // namespace

void RUDavadoUtil::SetShadowLvBySetting(int level) {
    auto shadows = static_cast<ShadowLv>(level);
    // An unknown level leaves both settings as they were.
    if (shadows < ShadowLv::NONE || shadows > ShadowLv::REALTIME_HIGH)
        return;
    // The two memory checks have different effects. When both hold, shadows are turned off; when
    // only the first holds, the chosen shadow level stays but the detail still drops to 200.
    // REALTIME_HIGH thus gives detail 200 on such a device and 300 where memory is not low.
    const bool lowMemory = RUDavadoRoot::IsLowMemoryIphone();
    if (lowMemory && RUDavadoRoot::IsIosLowMemoryIphone())
        shadows = ShadowLv::NONE;
    Shader::DetailLevel(lowMemory || shadows == ShadowLv::NONE ? kPlainShaderDetail : kFullShaderDetail);
    UEShadowManager::GetInstance()->SetShadowLv(shadows);
}

void RUDavadoUtil::SetBloomBySetting(bool bloom) {
    RUDavadoRoot::UECamera()->AllowBloom(bloom);
}

void RUDavadoUtil::SetMSAABySetting(bool msaa) {
    RUDavadoRoot::UECamera()->AllowMSAA(msaa);
}

void RUDavadoUtil::SetCullBySetting(bool cameraCull, int cullDistance, float ornamentDistance,
                                    float secondOrnamentDistance, float effectDistance) {
    const Ref<UECamera> camera = RUDavadoRoot::UECamera();
    camera->SetLayerCullDistances(UERenderLayerDef::RL_ORNAMENT, ornamentDistance);
    camera->SetLayerCullDistances(UERenderLayerDef::RL_SECOND_ORNAMENT, secondOrnamentDistance);
    camera->SetScnEffectCullDistances(effectDistance);
}

void RUDavadoUtil::SetScnEffectCull(bool open) {
    RUDavadoRoot::UECamera()->SetScnEffectCullLayer(open);
}

void RUDavadoUtil::SetCullLayer(int layer, bool open) {
    RUDavadoRoot::UECamera()->SetCullLayer(layer, open);
}

void RUDavadoUtil::SetCameraCullAndDistance(bool cull, float distance) {
    RUDavadoRoot::UECamera()->SetCullAndDistance(cull, distance);
}

} // namespace RUDavado
