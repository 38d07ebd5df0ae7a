#pragma once

#include "attack/effect/UEEffectParam.h"
#include "entity/UEEntityComponent.h"

namespace RUDavado {

class UEEffect;

/// Keeps the effects that hang on an entity, by handle. The entity makes it on first use. Main thread only.
/// Effects call back into it when they end, so every pass walks over a copy.
class UEEntityEffectComponent : public UEEntityComponent {
public:
    UEEntityEffectComponent() : UEEntityComponent(ENTITY_COMP_TYPE::EFFECT_MAN) {}

    /// Answers the handle, or 0. On an entity that is loading the effect exists at once, and is placed later.
    uint32_t AddEffect(UEEffectParam param);
    Ref<UEEffect> GetEffectByGUID(uint32_t handle) const;
    /// These answer an empty request for an unknown handle.
    UEEffectParam GetEffectInAdditionLst(uint32_t handle) const;
    UEEffectParam GetEffectInPlayingLst(uint32_t handle) const;

    /// Gives the effect back to its pool.
    bool RemoveEffectByGUID(uint32_t handle);
    bool RemoveEffect(const Ref<UEEffect>& effect);
    /// Lets the effect play on where it is.
    bool LeaveEffectByGUID(uint32_t handle);
    bool LeaveEffect(const Ref<UEEffect>& effect);

    void SetAllEffectVisible(bool visible);
    /// Gives the effects that emit from the model's mesh their renderers.
    void SetSpecialParticleRender();
    /// Places every effect again, and shows those that `HoldEffectsFrom` hid.
    void OnWeaponGameObjectLoaded();
    /// Effects placed below `root`, which is about to go, would go with it: they wait hidden under the effect pool
    /// until a weapon's arrival places them again.
    void HoldEffectsFrom(const Handle<Transform>& root);
    /// Adds copies of the source's placed effects that are bound to its model, but for those with the `except` handles.
    void CopyEntityEffect(const Ref<UEEntityEffectComponent>& source, const List<uint32_t>& except = {});
    /// Has no effect.
    void OnNotFollowBindCallBack();

    void OnBegin() override;
    void OnLoadGameObject() override;
    void SetGameObjectState() override;
    void OnReset() override;
    void OnDestroy() override;

private:
    using Requests = OrderedMap<uint32_t, UEEffectParam>;

    /// Takes the request out of whichever map has it.
    std::optional<UEEffectParam> Take(uint32_t handle);

    /// Those that wait for the entity's object.
    Requests mAdditionEffectLst;
    Requests mPlayingEffectLst;
    /// Those that `HoldEffectsFrom` hid, and that are to be shown once placed again.
    List<uint32_t> mHeldEffects;
};

} // namespace RUDavado
