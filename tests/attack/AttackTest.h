#pragma once

#include "attack/effect/UEEffectPool.h"
#include "host/object/Scene.h"
#include "host/render/Picture.h"
#include "support/ActorTest.h"
#include "support/LaidBytes.h"

namespace Testing {

/// An engine with the hero, and two effects: "Orb" stays until it is given back, "Spark" ends after 0.2 s. An orb
/// shows as a white square of half a metre.
class AttackTest : public ActorTest {
protected:
    static inline const std::string kOrb = "Assets&Resources&Effect&Orb.template";
    static inline const std::string kSpark = "Assets&Resources&Effect&Spark.template";

    AttackTest() {
        AddContent("Effect/White.mat", R"({"shader": "Host/Particle Blended"})");
        AddContent("Effect/Orb.template", R"({"name": "Orb", "components": [{"class": "ParticleSystem",
            "materials": ["White.mat"], "rate": 0, "bursts": [{"time": 0, "count": 1}], "shape": {"kind": "Point"},
            "lifetime": {"min": 9, "max": 9}, "speed": {"min": 0, "max": 0}, "size": {"min": 0.5, "max": 0.5}}]})");
        AddContent("Effect/Spark.template", R"({"name": "Spark", "children": [{"name": "Detail"}],
            "components": [{"class": "UEEffectSetting", "LifeTime": 0.2, "lowLevel": ["Detail"]}]})");
    }

    static Host::Ref<RUDavado::UEEffectPool> Effects() { return RUDavado::UEEffectPool::Current(); }

    /// The active copies of the template with that name.
    static Host::List<Host::Handle<Host::Transform>> Shown(const std::string& name) {
        Host::List<Host::Handle<Host::Transform>> shown;
        for (const auto& root : Host::SceneObject::Roots()) {
            for (const auto& node : root->GetComponentsInChildren<Host::Transform>()) {
                if (node->Name().starts_with(name) && node->OwnObject().ActiveInHierarchy())
                    shown.Add(node);
            }
        }
        return shown;
    }

    /// The kind of a record, and its sound: none, unless it is named.
    static LaidBytes Head(int kind, int version = 15, std::u16string_view sound = u"", bool loops = false) {
        LaidBytes bytes = LaidBytes().I32(kind).Text(sound).Byte(loops).F32(1, 1).Byte(1);
        return version >= 7 ? bytes.I32(-1).F32(-1) : bytes;
    }

    /// An iron chain of the current record version: its template and its lightning line's (either may be empty), its
    /// widths at the start and the end, and its step length; from the attacker to the target's hang point `to`, grown
    /// in 0.4 s and kept until an end goes.
    static LaidBytes IronChainLine(std::u16string_view chain, std::u16string_view line, float startWidth,
                                   float endWidth, float step, std::u16string_view to = u"BJ_Chest", int version = 15) {
        return Head(5, version)
            .Text(chain)
            .Text(line)
            .F32(startWidth, endWidth, step)
            .Text(u"EmitterToTarget")
            .Text(u"default")
            .Text(to)
            .F32(0, 0.4);
    }

    /// A spark on the target's chest, or with `use` "Scene" one where the target stands. It strikes for `seconds`
    /// from the first arrival, with the sound named.
    static LaidBytes Hit(int version = 15, std::u16string_view use = u"Self", float seconds = 1,
                         std::u16string_view sound = u"") {
        LaidBytes bytes = Head(2, version, sound).Text(u"Assets&Resources&Effect&Spark.template").Text(u"BJ_Chest");
        bytes.Text(use).F32(0, seconds).Text(u"hurt").Byte(0).F32(0.2, 0, 0).Byte(0);
        if (version >= 2)
            bytes.Byte(1);
        if (version >= 4)
            bytes.Byte(1);
        if (version >= 5)
            bytes.Text(u"FIRE");
        return version >= 9 ? bytes.I32(77) : bytes;
    }

    /// A main camera for a `TestScreen` that looks straight down on x from -3 to 5 and z from -1 to 7, against black.
    /// The hero is flat, and so it does not show.
    static void LookDown();
    /// The separate patches of pixels that match, by their centres in the world, as `LookDown` sees it at height 0.
    static Host::List<Host::Vector3> Patches(const Host::Picture& picture,
                                             const testing::Matcher<Host::Color32>& matcher);
};

} // namespace Testing
