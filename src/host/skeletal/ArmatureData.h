#pragma once

#include "host/math/Color.h"
#include "host/math/Rect.h"
#include "host/math/Vector2.h"
#include "host/object/Basics.h"

namespace Host {

class TextAsset;

// The JSON form of a 2D armature is these records, field for field. docs/effects.md has an example.

struct UE_RECORD ArmatureBone {
    std::string name;
    /// An earlier bone, or empty for the armature's origin.
    std::string parent;
    Vector2 position;
    /// Degrees, counter-clockwise.
    float rotation = 0;
    Vector2 scale{1, 1};
};

/// A picture on a bone. Later slots are drawn over earlier ones.
struct UE_RECORD ArmatureSlot {
    std::string name;
    std::string bone;
    /// Of the picture's middle, in the bone's space.
    Vector2 offset;
    Vector2 size{1, 1};
    /// The part of the texture, from 0 to 1, counted from the bottom left.
    Rect region{0, 0, 1, 1};
    Color color = Color::White();
};

/// A change from the rest pose. Keys are blended linearly.
struct UE_RECORD ArmatureKey {
    float time = 0;
    // For a bone: added, added and multiplied.
    Vector2 move;
    float turn = 0;
    Vector2 scale{1, 1};
    /// For a slot: multiplied.
    Color tint = Color::White();
};

struct UE_RECORD ArmatureClip {
    /// Seconds.
    float duration = 1;
    /// How often it plays unless the caller says otherwise; 0 is for ever.
    int playTimes = 0;
    /// Keys by the name of their bone or slot.
    OrderedMap<std::string, List<ArmatureKey>> bones;
    OrderedMap<std::string, List<ArmatureKey>> slots;
};

/// A parsed armature file, shared by every armature that shows it. Main thread only.
class UE_RECORD ArmatureData : public Object {
public:
    List<ArmatureBone> bones;
    List<ArmatureSlot> slots;
    OrderedMap<std::string, ArmatureClip> clips;

    /// Parses the file, or answers what was parsed before. A bad file logs an error and gives an empty reference.
    static Ref<ArmatureData> From(const Ref<TextAsset>& file);
    /// Armatures keep the data they already have.
    static void ClearCache();

    /// -1 for the empty name, which is the origin.
    int BoneIndex(const std::string& name) const { return mBoneIndices.ValueOr(name, -1); }

private:
    /// Throws when a name leads nowhere.
    void Link();

    OrderedMap<std::string, int> mBoneIndices;
};

} // namespace Host
