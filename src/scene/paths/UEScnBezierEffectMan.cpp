/*
 * Keeps one player for each effect record of the current scene, and a pool of idle ones. Init
 * returns the players in use to the pool and then draws from it, so a change of map reuses them.
 * If the pool starts empty, a map with 3 effects followed by one with 2 leaves 1 player idle.
 */
#include "scene/paths/UEScnBezierEffectMan.h"

#include "client/RUDavadoRoot.h"
#include "scene/UEScene.h"
#include "scenedata/bezier/UEScnDataBezierEffect.h"

namespace RUDavado {

void UEScnBezierEffectMan::Init() {
    UnLoad();
    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    if (!scene)
        return;
    for (const Ref<UEScnData>& record : scene->GetScnDataDict(ScnDataType::SDT_BEZIEREFFECT)->Values()) {
        if (const Ref<UEScnDataBezierEffect> effect = As<UEScnDataBezierEffect>(record)) {
            const Ref<UEScnBezierEffectPlayer> player = GetEffectPlayer(effect);
            mEffectPlayerMap[effect->ID] = player;
            player->LoadEffect();
        }
    }
}

Ref<UEScnBezierEffectPlayer> UEScnBezierEffectMan::GetEffectPlayer(const Ref<UEScnDataBezierEffect>& effect) {
    if (mCachedLstEffectPlayer.empty())
        return New<UEScnBezierEffectPlayer>(effect);
    const Ref<UEScnBezierEffectPlayer> player = mCachedLstEffectPlayer.TakeAt(0);
    player->ResetEffectData(effect);
    return player;
}

void UEScnBezierEffectMan::ShowByID(uint32_t id, bool isShow) {
    // An unknown id gives no player and is ignored.
    if (const Ref<UEScnBezierEffectPlayer> player = mEffectPlayerMap.ValueOr(id))
        player->Show(isShow);
}

void UEScnBezierEffectMan::ShowAll(bool isShow) {
    for (const Ref<UEScnBezierEffectPlayer>& player : mEffectPlayerMap.Values())
        player->Show(isShow);
}

void UEScnBezierEffectMan::Tick(const Vector3& hostPos) {
    for (const auto& [id, player] : mEffectPlayerMap)
        player->Tick(hostPos);
}

void UEScnBezierEffectMan::UnLoad() {
    for (const auto& [id, player] : std::exchange(mEffectPlayerMap, {})) {
        // Reset must come before the player is pooled: it withdraws a pending request, whose
        // template would otherwise reach the player under its next record.
        player->Reset();
        mCachedLstEffectPlayer.Add(player);
    }
}

} // namespace RUDavado
