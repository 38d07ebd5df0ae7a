/*
 * Copies the missile fields from another missile record; a record of another class changes
 * nothing.
 */
#include "attack/move/UEAttackActionMoveParam.h"

namespace RUDavado {

void UEAttackActionMissileMoveParam::Clone(const Ref<UEAttackActionMoveParam>& other) {
    if (const Ref<UEAttackActionMissileMoveParam> missile = As<UEAttackActionMissileMoveParam>(other))
        MissileMoveFields::operator=(*missile);
}

} // namespace RUDavado
