#pragma once

#include "render/material/MaterialParam.h"

#include <array>

namespace RUDavado {

class UEMaterial;
class UEMaterialChannel;

/// The material effects of one entity, which owns it. It runs at most one effect of each type, and shows the one whose
/// type is highest; the others count down unseen. Types outside 1 to 19 are ignored. Main thread only.
class UEMaterialMan : public Object {
public:
    UE_SCRIPT UEMaterialMan() = default;

    UE_SCRIPT void SetEntity(const Ref<UEEntity>& entity) { mParent = entity; }

    /// False for a type without an effect class, and while one of that type runs and no restart is asked for.
    UE_SCRIPT bool SetMaterial(const MaterialParam& param);
    /// Does not ask whether the type has an effect class.
    UE_SCRIPT bool CanSetMaterial(int type, bool restart) const;
    UE_SCRIPT Ref<UEMaterial> GetMaterial(int type) const;
    /// The next highest effect shows before this returns.
    UE_SCRIPT void StopMaterial(int type);
    void StopAllMaterial();
    /// For when the model's renderers have changed.
    UE_SCRIPT void ResetAllMaterial();
    /// Always false.
    UE_SCRIPT bool IsInMaterialActive() const;

    /// Setting it makes the next update choose the shown effect again.
    UE_SCRIPT UE_PROPERTY bool MaterialChanged() const { return mMaterialChanged; }
    UE_SCRIPT UE_PROPERTY void MaterialChanged(bool changed) { mMaterialChanged = changed; }

    void Update(float deltime);
    void UpdateActionChannels(float deltime);
    /// Shows the highest effect in place of the one shown.
    void OnActionChanged();
    /// The highest effect that a channel holds, running or not.
    Ref<UEMaterial> GetCurActiveChannelMat() const;
    /// A channel is giving the effect back, after which it may run on another entity.
    void OnMaterialGivenBack(const Ref<UEMaterial>& effect);

    /// Restores the renderers and prepares for reuse. The channels stay.
    void OnResetClass();
    void Destroy();

private:
    static constexpr int kSlotCount = static_cast<int>(UEMaterialType::MAX);

    Ref<UEMaterialChannel> ChannelOf(int type) const;
    void UndoFinishedFades();

    std::array<Ref<UEMaterialChannel>, kSlotCount> mMaterialChannelMap;
    Weak<UEEntity> mParent;
    Ref<UEMaterial> mCurActiveAct;
    bool mMaterialChanged = false;
    Handle<SceneObject> mFadedObject;
};

} // namespace RUDavado
