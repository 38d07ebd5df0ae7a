/*
 * Turns an attack name, a caster and a target into a request for the attack action manager, and
 * passes removals on to it by number. A start that cannot be made gives -1, with exceptions logged
 * here instead of reaching the caller.
 */
#include "client/RUDavadoUtil.h"

#include "attack/UEAttackActionMan.h"
#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "entity/UEActorEntity.h"
#include "files/RUDavadoFileUtil.h"

namespace RUDavado {

int RUDavadoUtil::PlayAttackActionByName(const Ref<UEActorEntity>& entity, const std::string& attname,
                                         const Vector3& targetpos, uint32_t targetid, EffectLV effectlv,
                                         const std::string& audiopathname, bool showeffect, float sounddistance) {
    // With showeffect false nothing is queued at all, so the attack's sound is not requested
    // either.
    if (!entity || !showeffect)
        return -1;
    try {
        UEAttackActionParam attack(RUDavadoFileUtil::msAttResPath + attname);
        attack.TargetPos = targetpos;
        attack.TargetEntityID = targetid;
        attack.CastEntityID = entity->GUID();
        attack.EffectLv = effectlv;
        attack.StayType = entity->StayType;
        attack.AudioPathName = audiopathname;
        attack.SoundPlayDistance = sounddistance;
        return RUDavadoRoot::UEAttackActionMan()->AddAttackAction(attack);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return -1;
    }
}

void RUDavadoUtil::RemoveAttackAction(int guid) {
    RUDavadoRoot::UEAttackActionMan()->RemoveAttackAction(guid);
}

} // namespace RUDavado
