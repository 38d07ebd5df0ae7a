/*
 * Takes one effect through start, steps and return. `PlayMat` empties the channel, begins the new
 * effect and tells the manager; `Update` steps it and, once it is off, returns it to the free
 * lists and tells the manager again.
 */
#include "render/material/UEMaterialChannel.h"

#include "core/UEMonoHelperUtil.h"
#include "render/material/UEMaterial.h"
#include "render/material/UEMaterialMan.h"

namespace RUDavado {

bool UEMaterialChannel::IsMatPlaying() const {
    return mActiveMat && mActiveMat->Enable();
}

bool UEMaterialChannel::PlayMat(const Ref<UEMaterial>& effect, const MaterialParam& param) {
    if (!effect || (IsMatPlaying() && !param.ReStart))
        return false;
    OnResetClass();
    mActiveMat = effect;
    if (effect->Begin(param) && mParent)
        mParent->OnActionChanged();
    return true;
}

void UEMaterialChannel::Update(float deltime) {
    const Ref<UEMaterial> effect = mActiveMat;
    if (!effect)
        return;
    effect->Update(deltime);
    // A step can call out and replace the active effect; the newcomer must not be given back in
    // its place.
    if (effect != mActiveMat || effect->Enable())
        return;
    GiveBackActiveMat();
    if (mParent)
        mParent->OnActionChanged();
}

void UEMaterialChannel::ResetMat() {
    if (IsMatPlaying())
        mActiveMat->ResetMaterial();
}

// The effect stays in the channel, switched off, until the next `Update` collects it.
void UEMaterialChannel::StopMat() {
    if (mActiveMat)
        mActiveMat->Enable(false);
    RemoveQueuedMats();
}

void UEMaterialChannel::RemoveQueuedMats() {
    for (const Ref<UEMaterial>& effect : std::exchange(mQueuedActs, {}))
        UEMonoHelperUtil::AddMaterialClass(effect);
}

void UEMaterialChannel::OnResetClass() {
    GiveBackActiveMat();
    RemoveQueuedMats();
}

void UEMaterialChannel::GiveBackActiveMat() {
    const Ref<UEMaterial> effect = std::exchange(mActiveMat, {});
    if (!effect)
        return;
    // The manager forgets the effect before it becomes available for reuse.
    if (mParent)
        mParent->OnMaterialGivenBack(effect);
    UEMonoHelperUtil::AddMaterialClass(effect);
}

} // namespace RUDavado
