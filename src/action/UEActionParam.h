#pragma once

#include "core/Prelude.h"
#include "entity/EntityTypes.h"
#include "host/math/Vector3.h"

namespace RUDavado {

/// The request to play a named action. It is copied at every hand-off. Hashes are those of `GetStringHashCode`.
struct UE_SCRIPT UEActionParam {
    UEActionParam();
    explicit UEActionParam(const std::string& name);

    /// For log lines only: the action is found by its hash.
    std::string actName;
    uint32_t actNameHashCode = 0;
    /// A variant that is played instead, when the model has it.
    uint32_t specactNameHashCode = 0;
    /// When the layer is playing this action, the new one starts at the same fraction of its life.
    uint32_t lastactNameHashCode = 0;
    /// Milliseconds. Above 0, the action is made to last this long.
    float playTatalTime = 0;
    /// The start point, as a fraction of the action's life.
    float cliptimeInNormalize = 0;
    float speedRatio = 1;
    /// Replaces the same action when it is playing already.
    bool restart = false;

    uint32_t targetentityid = 0;
    /// The invalid position, unless one is given.
    Vector3 targetPos;
    bool shakecamera = false;
    EffectLV effectlv = EffectLV::NORMAL;
    bool hideroleeffect = false;
    /// Effect and attack items play only when it is set.
    bool showeffect = true;
    bool hidehiteffect = false;
    std::string attAudioPathName;
    /// A camera shake item shakes only when this is within its own distance.
    float shakecameradistance = 0;
    float soundplaydistance = 1000;
    /// An attack's hit asks for the action, which restarts it less readily on monsters and bosses.
    bool playhitattack = false;
    /// The seconds that a monster's hit action runs before another hit restarts it.
    float hitlimittime = 0.2f;

    /// Raises the level, and never lowers it.
    void SetEffectLv(EffectLV lv);
};

} // namespace RUDavado
