/*
 * Supplies display texts for the timeline's enum-like names, plus a layer-to-channel lookup and a
 * time correction. The tables are plain constants that nothing here changes; their keys are text,
 * so they pair with code that holds a member's name or a decimal number as a string. They are
 * filled during static initialization, so initializers of globals in other files cannot rely on
 * them.
 */
#include "action/UEActionDef.h"

namespace RUDavado {

const LabelTable UEActionDef::AnimationLayerType = {
    {"StandbyLayer", "待机层"},    {"SmallHitLayer", "小受击层"},     {"RunLayer", "移动层"},
    {"AttackLayer", "移动攻击层"}, {"DownMoveLayer", "移动下半身层"}, {"BigHitLayer", "大受击层"},
    {"SkillLayer", "技能层"},      {"ControlLayer", "无位移控制层"},  {"DisplaceControlLayer", "有位移控制层"},
    {"DieLayer", "死亡层"},
};

const LabelTable UEActionDef::ActionLayerType = {
    {"STANDBY_LAYER", "待机层级"},
    {"STRIKE_LAYER", "受击层级"},
    {"MOVE_LAYER", "移动层级"},
    {"SKILL_LAYER", "技能层级"},
    {"INSTANT_SKILL_LAYER", "瞬发技能层级"},
    {"BUFF_LAYER", "buff层级"},
    {"NO_DISPLACE_CONTROL_LAYER", "无位移控制层级"},
    {"DISPLACE_CONTROL_LAYER", "有位移控制层级"},
    {"DEATH_LAYER", "死亡层级"},
    {"SPECIAL_ONE_LAYER", "特殊1层级"},
    {"SPECIAL_TWO_LAYER", "特殊2层级"},
    {"SPECIAL_THREE_LAYER", "特殊3层级"},
};

const LabelTable UEActionDef::AnimationMixType = {
    {"None", "不融合"}, {"UpMix", "上半身融合"}, {"DownMix", "下半身融合"}};

// The keys are branch numbers in decimal, the form that `UEEntityActionData::Branch` returns; "-1"
// is its `kEveryBranch`.
const LabelTable UEActionDef::ActionBranchDic = {{"-1", "全系"}, {"0", "第0系"}, {"1", "第1系"}, {"2", "第2系"}};

const LabelTable UEActionDef::ActionPriorityDic = {
    {"LOW", "最低级"}, {"NORMAL", "普通级"}, {"HIGH", "高级"}, {"HIGHEST", "最高级"}};

const LabelTable UEActionDef::RoleEffectRelativeModelTypeDic = {
    {"NONE", "不使用"}, {"SKIN", "身体发射"}, {"ATTACH", "挂件发射"}};

int UEActionDef::GetIndexOfActionLayer(UEACTIONLAYER layer) {
    using enum UEACTIONLAYER;
    // The slot is the position in this list, not the enum's own value: `STANDBY_LAYER` gives 1 and
    // `SPECIAL_THREE_LAYER` 12. Moving or inserting an entry renumbers the slots after it.
    static constexpr UEACTIONLAYER kSlots[] = {NONE,
                                               STANDBY_LAYER,
                                               STRIKE_LAYER,
                                               MOVE_LAYER,
                                               SKILL_LAYER,
                                               INSTANT_SKILL_LAYER,
                                               BUFF_LAYER,
                                               NO_DISPLACE_CONTROL_LAYER,
                                               DISPLACE_CONTROL_LAYER,
                                               DEATH_LAYER,
                                               SPECIAL_ONE_LAYER,
                                               SPECIAL_TWO_LAYER,
                                               SPECIAL_THREE_LAYER};
    const auto slot = std::find(std::begin(kSlots), std::end(kSlots), layer);
    return slot == std::end(kSlots) ? -1 : static_cast<int>(slot - kSlots);
}

float UEActionDef::FixCorrectTime(float time) {
    // With `MaxCorrectTime` at 0, a time of 0.5 stays 0.5 and -0.2 becomes 0.
    return std::max(0.0f, time - MaxCorrectTime);
}

} // namespace RUDavado
