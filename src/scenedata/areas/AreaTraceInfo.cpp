/*
 * Answers questions about an area that a query found: its water settings, read from the shared
 * event, and whether it is of a given type. Init clears a result between queries but leaves
 * CurEvent alone, so the water settings can outlast the visit; check IsIn first.
 */
#include "scenedata/areas/AreaTraceInfo.h"

#include "scenedata/areas/UEScnDataArea.h"

namespace RUDavado {
namespace {

template <class T>
T OfWater(const Ref<UEScnAreaEvent>& event, T UESAEWater::*field) {
    const Ref<UESAEWater> water = As<UESAEWater>(event);
    // The fallback is the empty value of the field's own type, hence nullopt, false or 0.
    return water ? (*water).*field : T();
}

} // namespace

std::optional<std::string> AreaTraceInfo::EffectPath() const {
    return OfWater(CurEvent, &UESAEWater::EffectPath);
}

bool AreaTraceInfo::PlayOnStand() const {
    return OfWater(CurEvent, &UESAEWater::PlayOnStand);
}

float AreaTraceInfo::CoolOnStand() const {
    return OfWater(CurEvent, &UESAEWater::CoolOnStand);
}

float AreaTraceInfo::CoolOnMove() const {
    return OfWater(CurEvent, &UESAEWater::CoolOnMove);
}

bool AreaTraceInfo::UsePersonHeight() const {
    return OfWater(CurEvent, &UESAEWater::UsePersonHeight);
}

void AreaTraceInfo::Init() {
    RegionTypes = 0;
    WaterHeight = 0;
    IsIn = false;
}

void AreaTraceInfo::Init(const Vector3& point) {
    Point = point;
    Init();
}

bool AreaTraceInfo::IsInArea(int type) const {
    // After Init the mask is 0, so the answer is false for each type.
    return (RegionTypes & UEScnDataArea::RegionType2Mask(type)) != 0;
}

void AreaTraceInfoSet::Reset() {
    Audios.Clear();
    ShadowOrWater.Init();
}

} // namespace RUDavado
