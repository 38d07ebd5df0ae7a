/*
 * Blends the listed shader properties from zero to their targets in the blocks of the model's own
 * renderers, without a substitute material. A request with no duration writes the targets at once,
 * from SetMaterial or, if the effect was already shown, from Begin.
 */
#include "render/material/kinds/UEMaterialChangeProperty.h"

#include "render/Ramp.h"
#include "render/material/UEMaterialProperty.h"

namespace RUDavado {

bool UEMaterialChangeProperty::Begin(const MaterialParam& param) {
    // Read before the base class begins, which may change these flags.
    const bool wasShown = mEnable && mMatSeted;
    if (!UEMaterial::Begin(param))
        return false;
    mPercent = RampRate(param.TotalTime);
    if (wasShown && param.TotalTime == 0)
        SetProperty(mParam.ChangePropParam.propertys.get(), 0);
    return true;
}

void UEMaterialChangeProperty::SetMaterial(const std::string& shaderName) {
    if (RegisterRenderers() && mParam.TotalTime == 0)
        SetProperty(mParam.ChangePropParam.propertys.get(), 0);
}

void UEMaterialChangeProperty::Update(float deltime) {
    // Before the step, since the last one forgets the renderers. The blend stops at the targets.
    if (mEnable && CanPlay)
        SetProperty(mParam.ChangePropParam.propertys.get(), (mLasting ? mTime : mTime - deltime) * mPercent);
    UEMaterial::Update(deltime);
}

// With 2 seconds in all and 0.5 left, `t` is 0.25, and a target of 8 is written as 6.
void UEMaterialChangeProperty::SetProperty(const MaterialPropertyList* list, float t) {
    if (!list)
        return;
    WriteBlocks(mOldMatDic, [&](const RenderMatinfo& block) {
        for (const Ref<UEMaterialProperty>& setting : *list) {
            if (setting)
                setting->ApplyToPropertyBlockTrans(block.MatsProBlock, nullptr, t);
        }
    });
}

void UEMaterialChangeProperty::RecoverMaterial() {
    // Only forgets the renderers. Writing anything back would undo the targets that are meant to
    // stay.
    mMatSeted = false;
    mOldMatDic.Clear();
}

} // namespace RUDavado
