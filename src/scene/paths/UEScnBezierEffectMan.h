#pragma once

#include "host/object/OrderedMap.h"
#include "scene/paths/UEScnBezierEffectPlayer.h"

namespace RUDavado {

/// The effects along the live map's paths, by the ids of their records. The scene owns it. Main thread only.
class UEScnBezierEffectMan : public Object {
public:
    /// Starts the effects of the scene's current data set, in place of those it has.
    void Init();
    /// The oldest idle player, or a new one.
    Ref<UEScnBezierEffectPlayer> GetEffectPlayer(const Ref<UEScnDataBezierEffect>& effect);
    void ShowByID(uint32_t id, bool isShow);
    void ShowAll(bool isShow);
    /// Gathers each effect's copies around `hostPos`. The scene does not call it.
    void Tick(const Vector3& hostPos);
    void UnLoad();

private:
    OrderedMap<uint32_t, Ref<UEScnBezierEffectPlayer>> mEffectPlayerMap;
    List<Ref<UEScnBezierEffectPlayer>> mCachedLstEffectPlayer;
};

} // namespace RUDavado
