/*
 * Builds play requests: a name alone leaves its hash at 0 for the caller to fill, and
 * `SetEffectLv` keeps the higher level.
 */
#include "action/UEActionParam.h"

#include "core/UEMathUtil.h"

namespace RUDavado {

UEActionParam::UEActionParam() : UEActionParam(std::string()) {}

UEActionParam::UEActionParam(const std::string& name) : actName(name), targetPos(UEMathUtil::INVALID_VECTOR3) {}

void UEActionParam::SetEffectLv(EffectLV lv) {
    effectlv = std::max(effectlv, lv);
}

} // namespace RUDavado
