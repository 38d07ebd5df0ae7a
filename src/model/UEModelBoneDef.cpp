/*
 * Turns numeric bone ids into names through a table built from the header's constants, and pairs
 * the hangers with display labels.
 */
#include "model/UEModelBoneDef.h"

namespace RUDavado {

const OrderedMap<std::string, std::string> UEModelBoneDef::AttachHangerDic{
    {LeftHandHanger, "左手武器"}, {RightHandHanger, "右手武器"}, {RideHanger, "坐骑"},      {StandHanger, "站立点"},
    {HugHanger, "拥抱点"},        {WingHanger, "翅膀点"},        {ServantHanger, "魔灵点"},
};

// Position is the id, so the order must follow BONE_DEFINE_ID: index 17 is HHRightBackWeapon,
// "HH_RightBack". Fewer than 52 entries would leave null pointers at the end, from which no string
// may be built.
const std::array<const char*, 52> UEModelBoneDef::BoneNameDic{
    LeftHandHanger,
    RightHandHanger,
    RideHanger,
    StandHanger,
    HugHanger,
    WingHanger,
    LookPoint,
    NAME,
    CENTROID,
    HEAD,
    FOOT,
    PrefixHH,
    PrefixCC,
    PrefixBJ,
    RangeBJ,
    HHLeftHandWeapon,
    HHRightHandWeapon,
    HHRightBackWeapon,
    HHBackDunPai,
    HHHead,
    HHRide,
    HHStand,
    HHShenti,
    HHBind,
    HHFuKong,
    CCWeapon,
    CCWeaponEffect,
    CCWeaponBase,
    CCWeaponBase1,
    WeaponEffectStart,
    WeaponEffectEnd,
    CCDunPai,
    CCRide,
    CCStand,
    CCBind,
    CCSpine,
    MulitiRideHanger[0],
    MulitiRideHanger[1],
    MulitiRideHanger[2],
    MulitiRideHanger[3],
    MulitiRideHanger[4],
    HHMulitiRide[0],
    HHMulitiRide[1],
    HHMulitiRide[2],
    HHMulitiRide[3],
    HHMulitiRide[4],
    BuffVisualHanger,
    HHLeftBackWeapon,
    HHServant,
    CCServant,
    ServantHanger,
    HHWing,
};

std::string UEModelBoneDef::GetBoneNameByID(int id) {
    // Ids 0 to 51 index the table; NONE, which is -1, and 52 both give the empty string.
    return id >= 0 && id < std::ssize(BoneNameDic) ? BoneNameDic[id] : "";
}

} // namespace RUDavado
