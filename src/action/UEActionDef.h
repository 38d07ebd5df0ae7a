#pragma once

#include "action/ActionTypes.h"
#include "core/Prelude.h"

namespace RUDavado {

/// From a member's name to what editing tools and debug texts show for it.
using LabelTable = OrderedMap<std::string, std::string>;

/// The fixed tables of the action timeline.
class UEActionDef {
public:
    /// Seconds.
    static constexpr float MaxCorrectTime = 0;
    /// End the names of the two clips of a split animation.
    static constexpr char AnimationMixUpName[] = "_mixup";
    static constexpr char AnimationMixDownName[] = "_mixdown";

    static const LabelTable AnimationLayerType;
    static const LabelTable ActionLayerType;
    static const LabelTable AnimationMixType;
    static const LabelTable ActionBranchDic;
    static const LabelTable ActionPriorityDic;
    static const LabelTable RoleEffectRelativeModelTypeDic;

    /// The layer's channel slot: 0 for `NONE`, which never plays, and -1 for `MAX` and for values that are no member.
    static int GetIndexOfActionLayer(UEACTIONLAYER layer);
    /// Never below 0.
    static float FixCorrectTime(float time);
};

} // namespace RUDavado
