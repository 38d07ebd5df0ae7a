// An actor's material effects. Each builds one request for the entity's material manager.

#include "entity/UEActorEntity.h"
#include "files/RUDavadoFileUtil.h"
#include "render/material/MaterialParam.h"
#include "render/material/UEMaterialProperty.h"

namespace RUDavado {
namespace {

constexpr float kDarkFactor = 0.8f;
constexpr float kWeakHighlight = 0.5f;

// The multiplication is done in float so that parts of a second survive: 250 ms gives 0.25 s,
// where an integer division by 1000 would give 0.
float ToSeconds(uint32_t milliseconds) {
    return static_cast<float>(milliseconds) * 0.001f;
}

// Base of the requests built in this file: LastingRequest and FadeRequest start from it, and the
// timed effects call it directly. Fields that are not set here or by the caller keep what the
// MaterialParam constructor gave them.
MaterialParam TimedRequest(UEActorEntity& actor, UEMaterialType type, float seconds, bool restart) {
    MaterialParam request(&actor);
    request.MatType = type;
    request.TotalTime = seconds;
    request.ReStart = restart;
    return request;
}

MaterialParam LastingRequest(UEActorEntity& actor, UEMaterialType type, bool restart = false) {
    // The total time is 0 because the length comes from Continued instead: the effect is meant to
    // last until it is stopped, which the methods with an enable flag do through Switch.
    MaterialParam request = TimedRequest(actor, type, 0, restart);
    request.Continued = true;
    return request;
}

MaterialParam FadeRequest(UEActorEntity& actor, UEMaterialType type, uint32_t milliseconds, bool fadein, bool restart) {
    MaterialParam request = TimedRequest(actor, type, ToSeconds(milliseconds), restart);
    request.FadeParam.IsFadeIn = fadein;
    // Hide is the opposite of IsFadeIn, so the two cannot disagree: a fade-out asks for the entity
    // to be hidden, a fade-in does not.
    request.FadeParam.Hide = !fadein;
    return request;
}

/// Plays the request, or stops the effect of its type.
void Switch(UEActorEntity& actor, bool enable, const MaterialParam& request) {
    // When enable is false only MatType is read. Callers can therefore fill in the whole request
    // first, and the other arguments of a call such as BlendTex(false, ...) have no effect.
    if (enable)
        actor.SetMaterial(request);
    else
        actor.StopMaterial(request.MatType);
}

} // namespace

// Plays a request whichever rank is given. Gold and silver share one material type and differ only
// in IsSilver, and there is no enable flag to end the effect with.
void UEActorEntity::MonsterRankChange(bool isSilver, bool restart) {
    MaterialParam request = LastingRequest(*this, UEMaterialType::GoldSilverRank, restart);
    request.IsSilver = isSilver;
    SetMaterial(request);
}

void UEActorEntity::Chill(bool enable) {
    Switch(*this, enable, LastingRequest(*this, UEMaterialType::CHILL));
}

void UEActorEntity::Shield(bool enable) {
    Switch(*this, enable, LastingRequest(*this, UEMaterialType::Shield));
}

void UEActorEntity::Immune(bool enable) {
    Switch(*this, enable, LastingRequest(*this, UEMaterialType::Immune));
}

void UEActorEntity::ReflectDamage(bool enable) {
    Switch(*this, enable, LastingRequest(*this, UEMaterialType::ReflectDamage));
}

void UEActorEntity::BlendTex(bool enable, const std::string& BlendTexPath, float BlendTexValue, float BlendTexAlpha,
                             float TransTime) {
    MaterialParam request = LastingRequest(*this, UEMaterialType::BlendTex);
    request.BlendTexParam.BlendTex = BlendTexPath;
    request.BlendTexParam.BlendTexValue = BlendTexValue;
    request.BlendTexParam.BlendTexAlpha = BlendTexAlpha;
    request.BlendTexParam.TransTime = TransTime;
    Switch(*this, enable, request);
}

void UEActorEntity::TransparentBlink(bool enable, float BlinkASpeed, float BlinkAStart, float BlinkAEnd) {
    MaterialParam request = LastingRequest(*this, UEMaterialType::TransparentBlink);
    // The third value is the span from start to end, not the end itself. Start 0.2 and end 0.8
    // store 0.6; start 0.8 and end 0.2 store -0.6, so a falling blink needs the sign kept.
    request.TransparentBlinkParam = {BlinkASpeed, BlinkAStart, BlinkAEnd - BlinkAStart};
    Switch(*this, enable, request);
}

void UEActorEntity::Fade(uint32_t fadetime, bool fadein, bool restart, bool influencechild, bool hideWhenEnd) {
    MaterialParam request = FadeRequest(*this, UEMaterialType::Fade, fadetime, fadein, restart);
    request.ContainsAttach = influencechild;
    // Separate from FadeParam.Hide, which FadeRequest has already derived from the direction of
    // the fade. NoMaterialFade sets neither this nor ContainsAttach.
    request.FadeParam.HideWhenEnd = hideWhenEnd;
    SetMaterial(request);
}

void UEActorEntity::NoMaterialFade(uint32_t fadetime, bool fadein, bool restart) {
    SetMaterial(FadeRequest(*this, UEMaterialType::NoMaterialFade, fadetime, fadein, restart));
}

void UEActorEntity::Transparent(bool enable, bool restart) {
    Switch(*this, enable, LastingRequest(*this, UEMaterialType::Transparent, restart));
}

void UEActorEntity::Invincible(float time) {
    // The time is already in seconds, so it must not go through ToSeconds as the fades do.
    SetMaterial(TimedRequest(*this, UEMaterialType::Invincible, time, false));
}

void UEActorEntity::ChangeToGray(bool enable, bool restart) {
    Switch(*this, enable, LastingRequest(*this, UEMaterialType::Gray, restart));
}

void UEActorEntity::Highlight(float time, int eleType) {
    const auto element = static_cast<HIT_ELEMENT_TYPE>(eleType);
    // Only a hit with an element asks for a restart; with HIT_ELEMENT_TYPE::NONE the flag ReStart
    // stays false.
    MaterialParam request = TimedRequest(*this, UEMaterialType::HighLight, time, element != HIT_ELEMENT_TYPE::NONE);
    request.ContainsAttach = false;
    request.HighLightParam.highLightType = element;
    request.HighLightParam.intensity = mNormalHighLight ? 1 : kWeakHighlight;
    SetMaterial(request);
}

void UEActorEntity::ModelDissolve(int type, int DissolveType, uint32_t randtime, uint32_t updowntime, bool revert) {
    // The two times fill different fields: an updowntime of 1500 gives a TotalTime of 1.5 s, while
    // a randtime of 500 gives a RandTotalTime of 0.5 s.
    MaterialParam request = TimedRequest(*this, UEMaterialType::ModelDissolve, ToSeconds(updowntime), true);
    // This assigns the whole ModelDissParam, so it has to come before the single fields below;
    // placed after them it would overwrite them.
    request.ModelDissParam = ModelDissolveParam(static_cast<MODEL_ELEMENT_TYPE>(type));
    request.ModelDissParam.RandTotalTime = ToSeconds(randtime);
    request.ModelDissParam.DissolveType = static_cast<DISSOLVE_TYPE>(DissolveType);
    request.ModelDissParam.Hide = !revert;
    request.ModelDissParam.Revert = revert;
    SetMaterial(request);
}

void UEActorEntity::ModelRim(bool enable) {
    MaterialParam request = LastingRequest(*this, UEMaterialType::ModelRim, true);
    request.ContainsAttach = false;
    Switch(*this, enable, request);
}

void UEActorEntity::ModelDark(bool isDark) {
    // The exchange stores the new state and returns the old one, so a repeated call ends here and
    // sends no second request. Reset and OnDestroy set mInShadow back to false, so the next
    // ModelDark(true) gets through again.
    if (std::exchange(mInShadow, isDark) == isDark)
        return;
    MaterialParam request = LastingRequest(*this, UEMaterialType::Ambient);
    request.globalDark = kDarkFactor;
    Switch(*this, isDark, request);
}

void UEActorEntity::SelfShadow(bool enable) {
    MaterialParam request = TimedRequest(*this, UEMaterialType::ChangeProperty, 0, false);
    // The property and its value matter only when the effect is played. Switching off passes on
    // just the ChangeProperty type, not which property was changed.
    request.ChangePropParam = ChangePropertyParam(
        {New<UEMaterialProperty>(RUDavadoFileUtil::ShadowFactor, UEMaterialProperty::kFloat, 1.0f)});
    Switch(*this, enable, request);
}

} // namespace RUDavado
