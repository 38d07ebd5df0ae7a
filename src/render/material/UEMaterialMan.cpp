/*
 * Keeps one channel per effect type and lets all of them run, while only the highest type present
 * is shown. Channels report each start and end to `OnActionChanged`, which compares the new top
 * effect with the one shown and swaps them. Calls that step or start effects hold a reference to
 * the manager, since callbacks may release it.
 */
#include "render/material/UEMaterialMan.h"

#include "core/UEMonoHelperUtil.h"
#include "host/object/Scene.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Renderer.h"
#include "render/material/UEMaterial.h"
#include "render/material/UEMaterialChannel.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado {

Ref<UEMaterialChannel> UEMaterialMan::ChannelOf(int type) const {
    return type > 0 && type < kSlotCount ? mMaterialChannelMap[type] : nullptr;
}

bool UEMaterialMan::SetMaterial(const MaterialParam& param) {
    const int type = static_cast<int>(param.MatType);
    if (type <= 0 || type >= kSlotCount)
        return false;
    if (!mMaterialChannelMap[type])
        mMaterialChannelMap[type] = New<UEMaterialChannel>(param.MatType, this);
    // Asked before an effect is fetched, so a refused request takes none from the free lists.
    if (!CanSetMaterial(type, param.ReStart))
        return false;

    if (param.MatType == UEMaterialType::Fade || param.MatType == UEMaterialType::NoMaterialFade)
        mFadedObject = param.MatObj;
    MaterialParam unseen = param;
    // Showing is left to `OnActionChanged`. If Gray (1) starts while Fade (6) is shown, Fade stays
    // on top and Gray waits; once Fade is collected, Gray is played.
    unseen.CanPlay = false;
    const Ref<UEMaterialMan> keepAlive = this;
    return ChannelOf(type)->PlayMat(UEMonoHelperUtil::GetMaterialClass(param.MatType), unseen);
}

bool UEMaterialMan::CanSetMaterial(int type, bool restart) const {
    const Ref<UEMaterialChannel> channel = ChannelOf(type);
    return restart || !channel || !channel->IsMatPlaying();
}

Ref<UEMaterial> UEMaterialMan::GetMaterial(int type) const {
    const Ref<UEMaterialChannel> channel = ChannelOf(type);
    return channel ? channel->ActiveMat() : nullptr;
}

void UEMaterialMan::StopMaterial(int type) {
    if (const Ref<UEMaterialChannel> channel = ChannelOf(type)) {
        channel->StopMat();
        // Collects the stopped effect right away, so the next one down can be shown without
        // waiting for a step.
        channel->Update(Time::Delta());
    }
}

void UEMaterialMan::StopAllMaterial() {
    const Ref<UEMaterialMan> keepAlive = this;
    for (int type = 0; type < kSlotCount; ++type)
        StopMaterial(type);
}

void UEMaterialMan::ResetAllMaterial() {
    for (const Ref<UEMaterialChannel>& channel : mMaterialChannelMap) {
        if (channel)
            channel->ResetMat();
    }
}

bool UEMaterialMan::IsInMaterialActive() const {
    return false;
}

void UEMaterialMan::Update(float deltime) {
    const Ref<UEMaterialMan> keepAlive = this;
    UpdateActionChannels(deltime);
    if (std::exchange(mMaterialChanged, false))
        OnActionChanged();
}

void UEMaterialMan::UpdateActionChannels(float deltime) {
    for (const Ref<UEMaterialChannel>& channel : mMaterialChannelMap) {
        if (channel)
            channel->Update(deltime);
    }
}

Ref<UEMaterial> UEMaterialMan::GetCurActiveChannelMat() const {
    for (int type = kSlotCount - 1; type > 0; --type) {
        if (Ref<UEMaterial> effect = GetMaterial(type))
            return effect;
    }
    return nullptr;
}

void UEMaterialMan::OnActionChanged() {
    const Ref<UEMaterial> top = GetCurActiveChannelMat();
    // Recorded before `Pause` and `Play`, whose callbacks may lead back here.
    const Ref<UEMaterial> shown = std::exchange(mCurActiveAct, top);
    if (top == shown)
        return;
    // The old look goes before the new one is applied; otherwise `Play` would save the old
    // effect's substitutes as the model's materials.
    if (shown && top)
        shown->Pause();
    else if (shown)
        shown->Enable(false);
    if (top)
        top->Play();
}

// Were the pointer kept, the same object taken from the free lists later would look already shown,
// and would not be played.
void UEMaterialMan::OnMaterialGivenBack(const Ref<UEMaterial>& effect) {
    if (mCurActiveAct == effect)
        mCurActiveAct.Reset();
}

void UEMaterialMan::OnResetClass() {
    for (const Ref<UEMaterialChannel>& channel : mMaterialChannelMap) {
        if (channel)
            channel->OnResetClass();
    }
    // Follows the emptying of the channels, because a fade still held by one could write its own
    // alpha over the reset value.
    UndoFinishedFades();
    mMaterialChanged = false;
    mParent.Reset();
    mCurActiveAct.Reset();
}

/// A fade-out leaves "_alpha" at 0, which the next user of a pooled entity must not inherit.
void UEMaterialMan::UndoFinishedFades() {
    const Handle<SceneObject> object = std::exchange(mFadedObject, {});
    if (!object)
        return;
    // Includes inactive children, since a fade may have deactivated the object.
    for (const Handle<Renderer>& renderer : object->GetComponentsInChildren<Renderer>(true)) {
        const PropertyBlock* overrides = renderer->Overrides();
        // Renderers without an alpha override are left untouched, so they gain no needless block.
        if (!overrides || !overrides->FindVector(UEMaterialUtil::Property_AlphaID))
            continue;
        RenderMatinfo state;
        state.SetPropertyBlock(renderer);
        state.SetFloat(UEMaterialUtil::Property_AlphaID, 1);
        renderer->SetPropertyBlock(state.MatsProBlock);
    }
}

void UEMaterialMan::Destroy() {
    OnResetClass();
}

} // namespace RUDavado
