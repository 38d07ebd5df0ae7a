/*
 * Packs a long list of loose arguments into one UEActionParam and hands it to the actor, either to
 * play now or to queue. The result is the actor's own answer, and both a missing actor and an
 * exception come back as false.
 */
#include "action/UEActionParam.h"
#include "client/RUDavadoUtil.h"
#include "core/UELogMan.h"
#include "entity/UEActorEntity.h"

namespace RUDavado {

bool RUDavadoUtil::PlayOrQueueAction(const Ref<UEActorEntity>& actor, uint32_t actnamehashcode,
                                     uint32_t specactnamehashcode, uint32_t lastactnamehashcode, int playtotaltime,
                                     float cliptime, float speedratio, bool restart, uint32_t targetid,
                                     const Vector3& targetpos, bool shakecamera, float shakedistance,
                                     const std::optional<std::string>& attaudiopath, float sounddistance,
                                     EffectLV effectlv, bool showeffect, bool hidehiteffect, bool hideroleeffect,
                                     float hitlimittime, bool queue) {
    if (!actor)
        return false;
    UEActionParam request;
    request.actNameHashCode = actnamehashcode;
    request.specactNameHashCode = specactnamehashcode;
    request.lastactNameHashCode = lastactnamehashcode;
    // The request holds this time as a float, which represents whole numbers exactly up to
    // 16,777,216; larger ones may be rounded.
    request.playTatalTime = static_cast<float>(playtotaltime);
    request.cliptimeInNormalize = cliptime;
    request.speedRatio = speedratio;
    request.restart = restart;
    request.targetentityid = targetid;
    request.targetPos = targetpos;
    request.shakecamera = shakecamera;
    request.shakecameradistance = shakedistance;
    // An absent path and an empty one look the same to the actor from here on.
    request.attAudioPathName = attaudiopath.value_or("");
    request.soundplaydistance = sounddistance;
    request.effectlv = effectlv;
    request.showeffect = showeffect;
    request.hidehiteffect = hidehiteffect;
    request.hideroleeffect = hideroleeffect;
    request.hitlimittime = hitlimittime;
    // Keeps standard exceptions from reaching the caller, who can tell a failure from a plain
    // refusal only by the log.
    try {
        return queue ? actor->QueueAction(request) : actor->PlayAction(request);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

} // namespace RUDavado
