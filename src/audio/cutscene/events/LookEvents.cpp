/*
 * Changes how things look during a cut-scene: materials, renderer visibility, ambient light, sky
 * and shadow radius. The material events share one flow, in which KSMaterialEvent swaps in a copy
 * and the derived Change writes to it. The ambient light and shadow radius are global, so those
 * events save the value they find and write it back on Undo.
 */
#include "audio/cutscene/events/LookEvents.h"

#include "client/RUDavadoRoot.h"
#include "host/object/Scene.h"
#include "host/render/Environment.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "host/render/Texture.h"
#include "render/shadow/UEShadowManager.h"
#include "scene/UEScene.h"
#include "scene/environment/UESky.h"

namespace Morrow {

void KSMaterialEvent::Apply() {
    const auto renderer = AffectedObject()->GetComponent<Renderer>();
    mOriginal = renderer ? renderer->SharedMaterial() : nullptr;
    if (!mOriginal)
        return;
    // The shared material may be in use by other renderers, so the changes go to a copy and Undo
    // only has to put the original back.
    mCopy = mOriginal->Copy();
    renderer->SharedMaterial(mCopy);
    // Sets the new look at the moment of firing, before the first timed notification.
    Follow(0);
}

void KSMaterialEvent::Follow(float runningTime) {
    if (mCopy)
        Change(*mCopy, runningTime);
}

void KSMaterialEvent::Undo() {
    if (const auto renderer = AffectedObject()->GetComponent<Renderer>(); renderer && mOriginal)
        renderer->SharedMaterial(mOriginal);
}

void KSChangeColor::Change(Material& material, float runningTime) {
    material.MainColor(newColor);
}

void KSChangeTexture::Change(Material& material, float runningTime) {
    material.MainTexture(newTexture);
}

void KSChangeMaterialProperty::Change(Material& material, float runningTime) {
    material.SetFloat(propertyName, valueCurve.Evaluate(runningTime));
}

void KSMeshRenderDisable::Apply() {
    if (const auto renderer = AffectedObject()->GetComponent<Renderer>()) {
        // Must be read before the next line overwrites it, or Undo would restore the event's own
        // setting.
        mWasEnabled = renderer->Enabled();
        renderer->Enabled(enable);
    }
}

void KSMeshRenderDisable::Undo() {
    if (const auto renderer = AffectedObject()->GetComponent<Renderer>())
        renderer->Enabled(mWasEnabled);
}

void KSSetAmbientLightEvent::Apply() {
    mPrevious = std::exchange(Environment::current.ambientLight, lightColor);
}

void KSSetAmbientLightEvent::Undo() {
    Environment::current.ambientLight = mPrevious;
}

void KSChangeSkyMaterial::Apply() {
    Override(true);
}

// Without RevertWhenEnd the replaced sky stays, even though the base class has reverted the event.
void KSChangeSkyMaterial::Undo() {
    if (RevertWhenEnd)
        Override(false);
}

void KSChangeSkyMaterial::Override(bool use) {
    if (const Ref<UEScene> scene = RUDavadoRoot::Scene(); scene && scene->Sky())
        scene->Sky()->SetSkyMaterial(use, SkyMaterialPath);
}

void KSShadowDistanceEvent::Apply() {
    // Saved before Follow(0) writes the first curve value to the same global radius.
    preShadowDistance = UEShadowManager::ShowShadowRadius();
    Follow(0);
}

void KSShadowDistanceEvent::Follow(float runningTime) {
    UEShadowManager::ShowShadowRadius(distanceCurve.Evaluate(runningTime));
}

void KSShadowDistanceEvent::Undo() {
    UEShadowManager::ShowShadowRadius(preShadowDistance);
}

} // namespace Morrow
