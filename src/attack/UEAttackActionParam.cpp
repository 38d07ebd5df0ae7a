/*
 * Numbers each newly built request from the manager's counter, which is raised first, so that the
 * first handle is 1.
 */
#include "attack/UEAttackActionParam.h"

#include "attack/UEAttackActionMan.h"
#include "core/UEMathUtil.h"

namespace RUDavado {

UEAttackActionParam::UEAttackActionParam(const std::string& name)
    : AttName(name), TargetPos(UEMathUtil::INVALID_VECTOR3), mHashCode(++UEAttackActionMan::AttActionParamHash) {}

void UEAttackActionParam::SetEffectLv(EffectLV lv) {
    EffectLv = std::max(EffectLv, lv);
}

} // namespace RUDavado
