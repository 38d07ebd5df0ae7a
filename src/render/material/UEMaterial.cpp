/*
 * Runs an effect from request to restoration. `Begin` stores the request and switches the effect
 * on, which shows the look at once or leaves it waiting for `Play`. Showing saves each renderer's
 * materials and block and installs substitutes; switching off, pausing and resetting all go
 * through `RecoverMaterial`, which acts only while `mMatSeted` is true. Saved states must be put
 * back before they are cleared or saved anew, or the model's own materials are lost.
 */
#include "render/material/UEMaterial.h"

#include "client/UEMacroConf.h"
#include "core/UEGameObjectUtil.h"
#include "entity/UEEntity.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Shader.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "render/material/kinds/SubstituteKinds.h"
#include "render/material/kinds/UEMaterialAmbient.h"
#include "render/material/kinds/UEMaterialBlendTex.h"
#include "render/material/kinds/UEMaterialChangeProperty.h"
#include "render/material/kinds/UEMaterialFade.h"
#include "render/material/kinds/UEMaterialHighLight.h"
#include "render/material/kinds/UEMaterialModelDissolve.h"
#include "render/material/kinds/UEMaterialScreenDarkening.h"

namespace RUDavado {

UEMaterial::UEMaterial(UEMaterialType type, std::string shaderName)
    : mShaderName(std::move(shaderName)), mMaterialType(type) {}

// Types without a case, such as `ModelRim` and `Shield`, give null, which a channel's `PlayMat`
// refuses.
Ref<UEMaterial> UEMaterial::CreateMat(UEMaterialType type) {
    switch (type) {
    case UEMaterialType::Gray: return New<UEMaterialGray>();
    case UEMaterialType::Ambient: return New<UEMaterialAmbient>();
    case UEMaterialType::ChangeProperty: return New<UEMaterialChangeProperty>();
    case UEMaterialType::HighLight: return New<UEMaterialHighLight>();
    case UEMaterialType::Fade: return New<UEMaterialFade>();
    case UEMaterialType::TransparentBlink: return New<UEMaterialTranparentBlink>();
    case UEMaterialType::ScreenDarkening: return New<UEMaterialScreenDarkening>();
    case UEMaterialType::BlendTex: return New<UEMaterialBlendTex>();
    case UEMaterialType::NoMaterialFade: return New<UENoMaterialFade>();
    case UEMaterialType::Invincible: return New<UEMaterialInvincible>();
    case UEMaterialType::Transparent: return New<UEMaterialTransparent>();
    case UEMaterialType::ModelDissolve: return New<UEMaterialModelDissolve>();
    default: return nullptr;
    }
}

void UEMaterial::SetEnable(bool enable) {
    if (std::exchange(mEnable, enable) == enable)
        return;
    // Restoring calls out to `OnRecoverCallBack`, whose receiver may drop the last reference to
    // this effect.
    const Ref<UEMaterial> keepAlive = this;
    if (enable)
        OnEnabled();
    else
        OnDisabled();
}

// Clearing the flag directly skips `OnDisabled`. With `CanPlay` false the effect is on but not
// shown, and its time already runs.
void UEMaterial::OnEnabled() {
    if (!mParam.MatObj)
        mEnable = false;
    else if (CanPlay)
        SetMaterial(mShaderName);
}

void UEMaterial::OnDisabled() {
    RecoverMaterial();
    mParam.HideEntity();
}

bool UEMaterial::Begin(const MaterialParam& param) {
    mParam = param;
    CanPlay = param.CanPlay;
    mTime = param.TotalTime;
    mLasting = param.Continued;
    // Comes last because `OnEnabled` reads the request and `CanPlay`. The effect must be off
    // beforehand: on one that is already on, this call does nothing and the look is not applied.
    Enable(true);
    return true;
}

void UEMaterial::Update(float deltime) {
    if (mLasting || !mEnable)
        return;
    mTime -= deltime;
    // The test is strict: a life of 1 second in steps of 0.5 reaches exactly 0 on the second step
    // and ends on the third.
    if (mTime < 0)
        Enable(false);
}

void UEMaterial::Play() {
    if (!mEnable)
        return;
    // Puts the originals back first, since `SetMaterial` saves whatever the renderers hold at that
    // moment.
    RecoverMaterial();
    CanPlay = true;
    SetMaterial(mShaderName);
}

// Leaves `mEnable` and the remaining time alone, so a paused effect can still run out, or be shown
// again by `Play`.
void UEMaterial::Pause() {
    RecoverMaterial();
}

void UEMaterial::SetMaterial(const std::string& shaderName) {
    if (!CreateMaterial(shaderName) || !mMaterial || !mParam.MatObj) {
        mEnable = false;
        return;
    }
    ChangeMaterial();
    mMatSeted = true;
}

bool UEMaterial::CreateMaterial(const std::string& shaderName) {
    if (!mShader) {
        mShader = UEMacroConf::GetShader(shaderName);
        if (!mShader)
            return false;
        // A release pass may have unloaded the one that the template was made from.
        if (mMaterial)
            mMaterial->CurrentShader(mShader);
    }
    if (!mMaterial)
        mMaterial = New<Material>(mShader);
    return true;
}

// An entity decides for itself which renderers count. Without one, only mesh and skinned mesh
// renderers under the object are changed, and other kinds keep their materials.
List<Handle<Renderer>> UEMaterial::GetActiveRender() const {
    if (mParam.Entity)
        return mParam.Entity->GetActiveRenderer(mParam.ContainsAttach, true);
    if (!mParam.MatObj)
        return {};
    List<Handle<Renderer>> renderers = UEGameObjectUtil::GetGameObjectRenderer(mParam.MatObj);
    renderers.RemoveAll([](const Handle<Renderer>& renderer) {
        return !As<MeshRenderer>(renderer) && !As<SkinnedMeshRenderer>(renderer);
    });
    return renderers;
}

// The renderers must hold their own materials on entry: `ClearMaterial` drops the former records
// and destroys the former substitutes, and the loop then saves what it finds.
void UEMaterial::ChangeMaterial() {
    const List<Handle<Renderer>> renderers = GetActiveRender();
    ClearMaterial();
    for (const Handle<Renderer>& renderer : renderers) {
        // A renderer listed twice is handled once; a second pass would save the substitutes as its
        // originals.
        if (!renderer || mOldMatDic.Contains(renderer))
            continue;
        RenderMatinfo& saved = mOldMatDic[renderer];
        saved.Mats = renderer->materials;
        saved.SetPropertyBlock(renderer);

        RenderMatinfo& substitutes = mNewMatDic[renderer];
        // Null slots stay null so that positions still match: a list of A, null, B becomes copy of
        // A, null, copy of B.
        for (const Ref<Material>& original : saved.Mats)
            substitutes.Mats.Add(InstantiateMaterial(original));
        renderer->materials = substitutes.Mats;
    }
}

// Only the main texture comes from the original; everything else comes from the template.
Ref<Material> UEMaterial::InstantiateMaterial(const Ref<Material>& original) {
    if (!original || !mMaterial)
        return nullptr;
    const Ref<Material> substitute = mMaterial->Copy();
    substitute->MainTexture(original->MainTexture());
    return substitute;
}

void UEMaterial::ClearMaterial() {
    mOldMatDic.Clear();
    for (auto& [renderer, substitutes] : mNewMatDic)
        substitutes.Destroy();
    mNewMatDic.Clear();
}

// The substitutes are not destroyed here. They stay in `mNewMatDic` until the next
// `ClearMaterial`, which `ChangeMaterial`, `OnResetClass` and `OnDestroy` call.
void UEMaterial::RecoverMaterial() {
    if (!mMatSeted)
        return;
    for (const auto& [renderer, saved] : mOldMatDic) {
        if (renderer) {
            renderer->SetPropertyBlock(saved.MatsProBlock);
            renderer->materials = saved.Mats;
        }
    }
    UnregisterRenderers();
}

void UEMaterial::OnSetMaterialFinished() {}

void UEMaterial::OnSetMaterialRecoverFinished() {
    OnRecoverCallBack(mParam);
}

bool UEMaterial::IsTheSameMaterial(const List<Ref<Material>>& first, const List<Ref<Material>>& second) {
    return first == second;
}

bool UEMaterial::ResetMaterial() {
    if (!mMatSeted)
        return false;
    if (!mMaterial || !mParam.MatObj) {
        mEnable = false;
        return false;
    }
    // Also those that have left the model. One that was rebuilt with new materials keeps them.
    for (const auto& [renderer, substitutes] : mNewMatDic) {
        const RenderMatinfo* saved = mOldMatDic.Find(renderer);
        if (renderer && saved && IsTheSameMaterial(renderer->materials, substitutes.Mats))
            renderer->materials = saved->Mats;
    }
    // Safe for the saved lists only now that renderers still holding substitutes have their
    // originals back, because this saves the present materials and destroys the old substitutes.
    ChangeMaterial();
    return true;
}

void UEMaterial::OnResetClass() {
    // Must precede the lines below: it needs `mMatSeted` to still be true, and the callback still
    // has to hear of this last restore. Since `mEnable` is cleared directly, the target is not
    // hidden.
    RecoverMaterial();
    ClearMaterial();
    mEnable = false;
    mTime = 0;
    mLasting = true;
    mMatSeted = false;
    CanPlay = true;
    OnRecoverCallBack.Reset();
}

void UEMaterial::OnDestroy() {
    // Restores while the saved lists exist; `ClearMaterial` below discards them.
    RecoverMaterial();
    mShader.Reset();
    UEGameObjectUtil::Destroy(std::exchange(mMaterial, {}));
    ClearMaterial();
}

bool UEMaterial::RegisterRenderers() {
    if (!mParam.MatObj) {
        mEnable = false;
        return false;
    }
    for (const Handle<Renderer>& renderer : GetActiveRender()) {
        // A renderer already noted keeps its first record. Only materials are saved, without a
        // block, so these kinds have to undo their own block values.
        if (renderer)
            mOldMatDic.TryAdd(renderer, {.Mats = renderer->materials});
    }
    mMatSeted = true;
    return true;
}

void UEMaterial::UnregisterRenderers() {
    // The flag falls before the callback runs, so a callback that stops or pauses the effect again
    // does not cause a second restore.
    if (!std::exchange(mMatSeted, false))
        return;
    mOldMatDic.Clear();
    OnSetMaterialRecoverFinished();
}

void UEMaterial::WriteBlocks(const RendererRecords& records, const std::function<void(const RenderMatinfo&)>& write) {
    RenderMatinfo scratch;
    for (const auto& [renderer, record] : records) {
        if (!renderer)
            continue;
        // The scratch block is filled afresh from each renderer before `write` changes it, which
        // keeps the values that others have set there.
        scratch.SetPropertyBlock(renderer);
        write(scratch);
        renderer->SetPropertyBlock(scratch.MatsProBlock);
    }
}

void UEMaterial::WriteFloat(const RendererRecords& records, int id, float value) {
    WriteBlocks(records, [&](const RenderMatinfo& block) { block.SetFloat(id, value); });
}

void UEMaterial::WriteTexture(const RendererRecords& records, int id, const Ref<Texture>& texture) {
    WriteBlocks(records, [&](const RenderMatinfo& block) { block.SetTexture(id, texture); });
}

} // namespace RUDavado
