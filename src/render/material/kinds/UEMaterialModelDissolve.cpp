/*
 * Draws the model through a dissolve shader driven by two factors, one for the random pattern and
 * one for the vertical sweep, each with its own duration. Begin takes the times and flags the
 * entity as dissolving, SetMaterial requests the pattern texture, and Update derives both factors
 * from the remaining time. The flag is cleared on disabling, on reset and on destruction, so that
 * no entity keeps it after the effect is gone.
 */
#include "render/material/kinds/UEMaterialModelDissolve.h"

#include "core/UELogMan.h"
#include "entity/UEEntity.h"
#include "host/object/Log.h"
#include "host/object/SceneObject.h"
#include "host/render/Material.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Renderer.h"
#include "host/render/Texture.h"
#include "render/Ramp.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado {
namespace {

const int kSpanProperty = ShaderNames::IdOf("_DissolveSpan");

} // namespace

UEMaterialModelDissolve::UEMaterialModelDissolve()
    : UEMaterial(UEMaterialType::ModelDissolve, "Assets&Resources&shader&Model&Dissolve.shader") {}

bool UEMaterialModelDissolve::Begin(const MaterialParam& param) {
    // These fields are read while the renderers are being set up, so they are filled before the
    // base class begins.
    DissolveTexture = ModelDissolveParam::DissolveTexture;
    Hide = param.ModelDissParam.Hide;
    Revert = param.ModelDissParam.Revert;
    mRandTime = param.ModelDissParam.RandTotalTime;
    // The sweep takes the whole duration, while the random part has its own time.
    mTotalTime = mUpDownTime = param.TotalTime;
    MarkDissolving(param.Entity);
    return UEMaterial::Begin(param);
}

// Moves the flag from the entity marked before to this one, and with null just clears it. For the
// same entity the flag ends up set. Repeated clearing does nothing more, since the mark is then
// empty.
void UEMaterialModelDissolve::MarkDissolving(const Weak<UEEntity>& entity) {
    if (mMarkedEntity)
        mMarkedEntity->IsDissolving = false;
    if (entity)
        entity->IsDissolving = true;
    mMarkedEntity = entity;
}

bool UEMaterialModelDissolve::CreateMaterial(const std::string& shaderName) {
    if (!UEMaterial::CreateMaterial(shaderName))
        return false;
    const ModelDissolveParam& look = mParam.ModelDissParam;
    // The pattern may not have loaded yet. OnLoadTexture then supplies it through the property
    // blocks.
    mMaterial->SetTexture(DISSOLVE_IMAGE, mDissolveTexture);
    mMaterial->SetColor(DISSOLVE_COLOR, look.DissolveColor);
    mMaterial->SetColor(DISSOLVE_BACK_COLOR, look.TintColor);
    mMaterial->SetFloat(DISSOLVE_RAND_FACTOR, look.StartFactor);
    mMaterial->SetFloat(DISSOLVE_DOWN_FACTOR, look.DownFactor);
    mMaterial->SetFloat(DISSOLVE_START_RANGE, look.BeginRange);
    mMaterial->SetFloat(DISSOLVE_BLACK_SIZE, look.BlackSize);
    mMaterial->SetFloat(ILLUMINATE, look.Illuminate);
    mMaterial->SetColor(DISSOLVE_BLENDCOLOR, look.BlendColor);
    SetKeyWord(mMaterial, look.DissolveType);
    return true;
}

void UEMaterialModelDissolve::SetKeyWord(const Ref<Material>& targetMat, DISSOLVE_TYPE curPattern) {
    if (!targetMat) {
        Log::Error("材质为空!");
        return;
    }
    // Each keyword is set on or off explicitly, so at most one of the three stays on when the
    // pattern changes.
    targetMat->SetKeyword("RANDOM", curPattern == DISSOLVE_TYPE::RANDOM);
    targetMat->SetKeyword("TOP_2_BOTTOM", curPattern == DISSOLVE_TYPE::TOP_2_BOTTOM);
    targetMat->SetKeyword("BOTTOM_2_TOP", curPattern == DISSOLVE_TYPE::BOTTOM_2_TOP);
}

void UEMaterialModelDissolve::SetMaterial(const std::string& shaderName) {
    UEMaterial::SetMaterial(shaderName);
    // Otherwise a model that dissolves in would be seen whole until the next step.
    if (Revert)
        WriteProgress();
    SetShaderNameByType();
}

void UEMaterialModelDissolve::SetShaderNameByType() {
    mTextureLease.Request(DissolveTexture, {this, &UEMaterialModelDissolve::OnLoadTexture});
}

void UEMaterialModelDissolve::OnLoadTexture(const std::string& name, const Ref<Object>& asset) {
    mDissolveTexture = As<Texture>(asset);
    if (mDissolveTexture) {
        // Goes into the blocks of the substitutes, since their material was set up before the
        // texture came.
        WriteTexture(mNewMatDic, UEMaterialUtil::Property_ChannelTexID, mDissolveTexture);
        return;
    }
    UELogMan::LogError("Load Dissolve Texture error!");
    Enable(false);
}

bool UEMaterialModelDissolve::ResetMaterial() {
    // The blocks are about to be saved anew, and the model's own shader has another use for the pattern's slot.
    const int pattern = UEMaterialUtil::Property_ChannelTexID;
    for (const auto& [renderer, saved] : mOldMatDic) {
        RenderMatinfo now;
        now.SetPropertyBlock(renderer);
        // Only a slot that still holds this effect's pattern is put back. Another texture there
        // was written by somebody else and stays.
        if (renderer && mDissolveTexture && now.MatsProBlock->GetTexture(pattern) == mDissolveTexture) {
            now.MatsProBlock->SetTexture(pattern, saved.MatsProBlock->GetTexture(pattern));
            renderer->SetPropertyBlock(now.MatsProBlock);
        }
    }
    // The slots have to be restored by now, or the pattern would be saved as the model's own
    // texture and come back when the effect ends.
    if (!UEMaterial::ResetMaterial())
        return false;
    // The renewed blocks have neither the pattern nor the progress. Writing both now avoids
    // showing the model whole until the next step.
    WriteTexture(mNewMatDic, pattern, mDissolveTexture);
    WriteProgress();
    return true;
}

void UEMaterialModelDissolve::Update(float deltime) {
    UEMaterial::Update(deltime);
    if (mEnable && mMaterial && CanPlay)
        WriteProgress();
}

void UEMaterialModelDissolve::WriteProgress() {
    // With 4 seconds in all and 3 left, 1 has passed. A random time of 2 gives 0.5, and the sweep,
    // over all 4, gives 0.25. Reverted, they are written as 0.5 and 0.75.
    const float elapsed = mTotalTime - mTime;
    SetMaterialPower(RampProgress(elapsed, mRandTime), RampProgress(elapsed, mUpDownTime));
}

void UEMaterialModelDissolve::SetMaterialPower(float randpower, float updownpower) {
    // One span is taken for the whole model, so the sweep crosses all its renderers as one body
    // and does not start anew on each. It is measured at each write, since the model may move.
    const Vector4 span = VerticalSpan();
    WriteBlocks(mNewMatDic, [&](const RenderMatinfo& block) {
        block.SetFloat(UEMaterialUtil::Property_DissolveRandFactorID, Revert ? 1 - randpower : randpower);
        block.SetFloat(UEMaterialUtil::Property_DissolveUpDownFactorID, Revert ? 1 - updownpower : updownpower);
        block.MatsProBlock->SetVector(kSpanProperty, span);
    });
}

Vector4 UEMaterialModelDissolve::VerticalSpan() const {
    // Starts inside out, so that the first renderer sets both ends. Bounds from 0 to 1.2 and from
    // 1 to 1.8 give 0 to 1.8. With no renderer left, the inverted range is returned.
    Vector4 span(Math::MaxFloat, -Math::MaxFloat);
    for (const auto& [renderer, substitutes] : mNewMatDic) {
        if (!renderer)
            continue;
        const Bounds bounds = renderer->WorldBounds();
        span = {std::min(span.x, bounds.Min().y), std::max(span.y, bounds.Max().y)};
    }
    return span;
}

void UEMaterialModelDissolve::OnDisabled() {
    MarkDissolving(nullptr);
    if (Hide && mParam.MatObj)
        mParam.MatObj->SetActive(false);
    UEMaterial::OnDisabled();
}

void UEMaterialModelDissolve::RecoverMaterial() {
    UEMaterial::RecoverMaterial();
    // The material holds the pattern too, so it is dropped along with the texture and its lease.
    // The next SetMaterial requests the texture again.
    ClearMaterial();
    mTextureLease.Release();
    mDissolveTexture.Reset();
}

void UEMaterialModelDissolve::OnResetClass() {
    UEMaterial::OnResetClass();
    // The effect may be reset while it still runs, and the entity would then stay flagged.
    MarkDissolving(nullptr);
    Hide = Revert = false;
    mTotalTime = mUpDownTime = mRandTime = 0;
}

void UEMaterialModelDissolve::OnDestroy() {
    UEMaterial::OnDestroy();
    // As on reset, the entity can outlive the effect and must not stay flagged.
    MarkDissolving(nullptr);
}

} // namespace RUDavado
