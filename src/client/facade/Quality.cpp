#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "render/UERenderLayerDef.h"
#include "render/camera/UECamera.h"

namespace RUDavado {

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
