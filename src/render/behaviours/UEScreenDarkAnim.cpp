/*
 * Plays a curve over time and writes its value into the renderer's property block, leaving the
 * material itself unchanged. The base class keeps the clock and the block, and each derived
 * `Write` chooses the property. `Awake` must come first, as it finds the renderer and makes the
 * block.
 */
#include "render/behaviours/UEScreenDarkAnim.h"

#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Renderer.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado {

void UEScreenDarkAnim::Awake() {
    mRenderer = GetComponent<Renderer>();
    mPb = New<PropertyBlock>();
    if (mRenderer && Curve.keys.empty())
        Curve.keys = {{0, mFirstValue}, {1, mLastValue}};
    // After the last key, a clamped curve holds its end value and a looping one starts again.
    Curve.postWrap = Loop ? CurveWrap::Loop : CurveWrap::Clamp;
}

void UEScreenDarkAnim::Update() {
    if (!mRenderer)
        return;
    mCurTime += Time::Delta();
    // Reads the present block first, so that properties set by others survive the write.
    mRenderer->GetPropertyBlock(*mPb);
    Write(*mPb, Curve.Evaluate(mCurTime));
    mRenderer->SetPropertyBlock(mPb);
}

void UEScreenDarkAnim::OnDisable() {
    // The next enabling plays the curve from its start.
    mCurTime = 0;
}

void UEScreenDarkAnimAlpha::Awake() {
    // Must run first, since it finds `mRenderer`.
    UEScreenDarkAnim::Awake();
    if (mRenderer && !OverrideColor && mRenderer->SharedMaterial())
        Color = mRenderer->SharedMaterial()->GetColor(UEMaterialUtil::Property_TintColor);
}

void UEScreenDarkAnimAlpha::Write(PropertyBlock& block, float value) {
    // The curve replaces the tint's alpha and does not scale it.
    Color.a = value;
    block.SetColor(UEMaterialUtil::Property_TintColor, Color);
}

void UEScreenDarkAnimProcess::Write(PropertyBlock& block, float value) {
    block.SetFloat(UEMaterialUtil::Property_Process, value);
}

} // namespace RUDavado
