#pragma once

#include "support/Content.h"
#include "support/ModelFile.h"

namespace Testing {

/// A small skinned, animated character for tests, in "Model/Hero/". It is flat, and two metres tall:
///
///     Bip001 (0, 1, 0)
///       Bip001 Spine            the red torso, y 1 to 1.5, x -0.25 to 0.25; HH_shenti, HH_Spine, BJ_Chest (0, 1.25, 0)
///         Bip001 Head           the green head, y 1.5 to 1.75, and the blue hair, up to 2; HH_tou
///         Bip001 R Hand         HH_RightHandWeapon (0.5, 1.25, 0), with the yellow sword, up to y 1.75
///         Bip001 L Hand         HH_LeftHandWeapon (-0.5, 1.25, 0)
///       Bip001 L Thigh          the cyan legs, y 0 to 1; BJ_Leg (0, 0.5, 0)
///       Bip001 Tail
///     NAME (0, 2, 0), HH_Ride, HH_Stand, CC_Ride
///
/// Every material shows its "_tintColor1" unlit. The animation states, all with a fade of 0.2 s:
///
///     idle    StandbyLayer    1 s, holds the rest pose
///     run     RunLayer        1 s, the thigh goes from z 0 to 1
///     left    AttackLayer     1 s, spine and thigh stand at x -0.5
///     right   AttackLayer     1 s, spine and thigh stand at x 0.5
///     wave    AttackLayer     1 s, the right hand turns by 90 degrees about z
///     hit     SmallHitLayer   the clip of "left"
///     skill   SkillLayer      2 s, spine and thigh go from z 0 to 2
///     split   SkillLayer above, DownMoveLayer below; the clip of "skill"
///     die     DieLayer        1 s, Bip001 sinks to the ground
struct Hero {
    /// Body, head, hair and the sword on "RightHand".
    static inline const std::string kModel = "Assets&Resources&Model&Hero&Hero.mod.bytes";
    /// A file of the hero's folder, such as "Hair.template". Beyond what the model uses there are "LongHair.template"
    /// (magenta), "Whole.template" (a white whole-body skin), "Axe.template" (white) and "Sword.mod.bytes".
    static std::string Asset(const std::string& file) { return "Assets&Resources&Model&Hero&" + file; }

    /// What `kModel` holds. Change it, and add its `Bytes()` under a name of your own.
    static ModelFile File();
    /// Every file, for `AddContent` or for a bundle.
    static ContentFiles Content();
};

} // namespace Testing
