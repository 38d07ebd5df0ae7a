/*
 * Fixes the names of bones and hang points as compile-time strings, and gives most of them a
 * number. The number is a position in a private table, which the lookup by id reads, so enum,
 * constants and table have to change together. Code that knows its bone at compile time uses the
 * constant itself, as UETransformMove does with NAME and CENTROID. Suffixes and a few further
 * names stand outside the numbering.
 */
#pragma once

#include "core/Prelude.h"

#include <array>

namespace RUDavado {

/// The names of bones, hangers and hang points that models, attachments and actions agree on, and the ids by which
/// scripts give them. "HH_" points lie on a carrier, "CC_" points on what is carried, and "BJ_" points are hit.
class UEModelBoneDef {
public:
    // Each value from 0 up is an index into BoneNameDic, so inserting one in the middle shifts the
    // names of those after it. A new id goes at the end, with a new entry in the table and a
    // larger size in both its declaration and its definition. NONE lies below the range and yields
    // an empty name.
    enum class BONE_DEFINE_ID : int32_t {
        NONE = -1,
        LeftHandHanger = 0,
        RightHandHanger = 1,
        RideHanger = 2,
        StandHanger = 3,
        HugHanger = 4,
        WingHanger = 5,
        LookPoint = 6,
        NAME = 7,
        CENTROID = 8,
        HEAD = 9,
        FOOT = 10,
        PrefixHH = 11,
        PrefixCC = 12,
        PrefixBJ = 13,
        RangeBJ = 14,
        HHLeftHandWeapon = 15,
        HHRightHandWeapon = 16,
        HHRightBackWeapon = 17,
        HHBackDunPai = 18,
        HHHead = 19,
        HHRide = 20,
        HHStand = 21,
        HHShenti = 22,
        HHBind = 23,
        HHFuKong = 24,
        CCWeapon = 25,
        CCWeaponEffect = 26,
        CCWeaponBase = 27,
        CCWeaponBase1 = 28,
        WeaponEffectStart = 29,
        WeaponEffectEnd = 30,
        CCDunPai = 31,
        CCRide = 32,
        CCStand = 33,
        CCBind = 34,
        CCSpine = 35,
        // Seat i has the id 36 + i, up to 40. Seat 0 carries the same text as RideHanger, so ids 2
        // and 36 both give "Rider", and a name does not always lead back to a single id.
        MulitiRideHanger_RideHanger = 36,
        MulitiRideHanger_Ride1 = 37,
        MulitiRideHanger_Ride2 = 38,
        MulitiRideHanger_Ride3 = 39,
        MulitiRideHanger_Ride4 = 40,
        // Point i has the id 41 + i, five above the id of its seat.
        HHMulitiRide_Ride0 = 41,
        HHMulitiRide_Ride1 = 42,
        HHMulitiRide_Ride2 = 43,
        HHMulitiRide_Ride3 = 44,
        HHMulitiRide_Ride4 = 45,
        BuffVisualHanger = 46,
        HHLeftBackWeapon = 47,
        HHServant = 48,
        CCServant = 49,
        ServantHanger = 50,
        HHWing = 51,
    };

    static constexpr char LeftHandHanger[] = "LeftHand";
    static constexpr char RightHandHanger[] = "RightHand";
    static constexpr char RideHanger[] = "Rider";
    static constexpr char StandHanger[] = "Stander";
    static constexpr char HugHanger[] = "Hug";
    static constexpr char WingHanger[] = "Wing";
    static constexpr char LookPoint[] = "LOOK";
    static constexpr char NAME[] = "NAME";
    // Also the beginning of HEAD, FOOT and TAIL, so only a comparison of the whole name singles
    // this bone out.
    static constexpr char CENTROID[] = "Bip001";
    static constexpr char HEAD[] = "Bip001 Head";
    static constexpr char FOOT[] = "Bip001 Footsteps";
    // These three are beginnings of names, not whole ones, although ids 11 to 13 return them like
    // any bone.
    static constexpr char PrefixHH[] = "HH_";
    static constexpr char PrefixCC[] = "CC_";
    static constexpr char PrefixBJ[] = "BJ_";
    static constexpr char RangeBJ[] = "RangeBJ";
    static constexpr char HHLeftHandWeapon[] = "HH_LeftHandWeapon";
    static constexpr char HHRightHandWeapon[] = "HH_RightHandWeapon";
    static constexpr char HHRightBackWeapon[] = "HH_RightBack";
    static constexpr char HHBackDunPai[] = "HH_Back_DunPai";
    static constexpr char HHHead[] = "HH_tou";
    static constexpr char HHRide[] = "HH_Ride";
    static constexpr char HHStand[] = "HH_Stand";
    static constexpr char HHShenti[] = "HH_shenti";
    static constexpr char HHBind[] = "HH_Bind";
    static constexpr char HHFuKong[] = "HH_FuKong004";
    static constexpr char CCWeapon[] = "CC_Weapon";
    // The text begins with "HH_", unlike the constant's name, so a test for PrefixCC does not
    // match it; the same holds for CCDunPai.
    static constexpr char CCWeaponEffect[] = "HH_Tip";
    static constexpr char CCWeaponBase[] = "CC_Base";
    static constexpr char CCWeaponBase1[] = "CC_Base001";
    static constexpr char WeaponEffectStart[] = "Effect_Start";
    static constexpr char WeaponEffectEnd[] = "Effect_End";
    static constexpr char CCDunPai[] = "HH_Base_DunPai";
    static constexpr char CCRide[] = "CC_Ride";
    static constexpr char CCStand[] = "CC_Stand";
    static constexpr char CCBind[] = "CC_Bind";
    static constexpr char CCSpine[] = "CC_Spine";
    static constexpr char BuffVisualHanger[] = "BuffVisual";
    static constexpr char HHLeftBackWeapon[] = "HH_LeftBack";
    static constexpr char HHServant[] = "HH_servant";
    static constexpr char CCServant[] = "CC_servant";
    static constexpr char ServantHanger[] = "Servant";
    static constexpr char HHWing[] = "HH_Spine";

    /// The seats of a mount for several riders, and the matching points on the mount.
    static constexpr std::array<const char*, 5> MulitiRideHanger{"Rider", "Rider_1", "Rider_2", "Rider_3", "Rider_4"};
    static constexpr std::array<const char*, 5> HHMulitiRide{"HH_MultiRide_0", "HH_MultiRide_1", "HH_MultiRide_2",
                                                             "HH_MultiRide_3", "HH_MultiRide_4"};

    // These have no id.
    static constexpr char TAIL[] = "Bip001 Tail";
    static constexpr char BONE001[] = "Bone001";
    static constexpr char HHBrideRide[] = "HH_BrideRide";
    static constexpr char HHGroomRide[] = "HH_GroomRide";
    static constexpr char AnimJJExt[] = "_JJ";
    static constexpr char AnimFZExt[] = "_FZ";
    static constexpr char AnimSJQExt[] = "_SJQ";
    // Also the beginning of AnimSJQExt: a search inside a name finds it in "_SJQ" as well, while a
    // test of the name's end tells them apart.
    static constexpr char AnimSJExt[] = "_SJ";
    static constexpr char AnimGJExt[] = "_GJ";
    static constexpr char AnimTYExt[] = "_TY";

    /// The labels under which tools show the hangers.
    static const OrderedMap<std::string, std::string> AttachHangerDic;

    /// Empty for an id without a name.
    static std::string GetBoneNameByID(int id);

private:
    /// The names, in the order of their ids.
    static const std::array<const char*, 52> BoneNameDic;
};

} // namespace RUDavado
