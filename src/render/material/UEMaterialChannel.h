#pragma once

#include "render/material/MaterialParam.h"

namespace RUDavado {

class UEMaterial;
class UEMaterialMan;

/// Holds a manager's effect of one type, from its start until the step after it was switched off. Main thread only.
class UEMaterialChannel : public Object {
public:
    static constexpr int MaxQueuedNum = 3;

    UEMaterialChannel(UEMaterialType type, const Ref<UEMaterialMan>& parent) : mType(type), mParent(parent) {}

    UEMaterialType Type() const { return mType; }
    void Type(UEMaterialType type) { mType = type; }
    Ref<UEMaterial> ActiveMat() const { return mActiveMat; }
    void ActiveMat(const Ref<UEMaterial>& effect) { mActiveMat = effect; }
    /// The engine queues nothing here itself.
    const List<Ref<UEMaterial>>& QueuedActs() const { return mQueuedActs; }
    void QueuedActs(const List<Ref<UEMaterial>>& effects) { mQueuedActs = effects; }

    bool IsMatPlaying() const;
    /// Takes over `effect` and begins it in place of the present one. False for null, and while the present one runs
    /// and no restart is asked for.
    bool PlayMat(const Ref<UEMaterial>& effect, const MaterialParam& param);
    /// Steps the effect, and gives it back once it is off.
    void Update(float deltime);
    void ResetMat();
    void StopMat();
    void RemoveQueuedMats();
    void OnResetClass();

private:
    void GiveBackActiveMat();

    UEMaterialType mType;
    Ref<UEMaterial> mActiveMat;
    List<Ref<UEMaterial>> mQueuedActs;
    Weak<UEMaterialMan> mParent;
};

} // namespace RUDavado
