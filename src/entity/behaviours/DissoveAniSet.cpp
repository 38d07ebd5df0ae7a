/*
 * Start takes the material and the time. Each Update works out the factor afresh from the time
 * elapsed since then, so no error adds up over frames.
 */
#include "entity/behaviours/DissoveAniSet.h"

#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "render/Ramp.h"

namespace RUDavado {

void DissoveAniSet::Start() {
    if (const Handle<Renderer> renderer = GetComponent<Renderer>())
        material = renderer->OwnMaterial();
    startTime = Time::GameSeconds();
}

void DissoveAniSet::Update() {
    if (!material) {
        Enabled(false);
        return;
    }
    const auto elapsed = static_cast<float>(Time::GameSeconds() - startTime);
    // Negative until fade and hold are over. With the default times, 2.5 seconds elapsed give 0.5,
    // halfway through the return.
    const float sinceHold = elapsed - aniTime - delayTime;
    const bool returning = isPlayBack && sinceHold > 0;
    const float factor =
        Math::Clamp01(returning ? 1 - RampProgress(sinceHold, playBackTime) : RampProgress(elapsed, aniTime));
    material->SetFloat("_dissoveFactor", isReverse ? 1 - factor : factor);
    if (isPlayBack ? sinceHold > playBackTime : elapsed > aniTime)
        Enabled(false);
}

} // namespace RUDavado
