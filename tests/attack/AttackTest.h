#pragma once

#include "attack/effect/UEEffectPool.h"
#include "host/object/Scene.h"
#include "support/ActorTest.h"
#include "support/LaidBytes.h"

namespace Testing {

/// An engine with the hero, and two effects: "Orb" stays until it is given back, "Spark" ends after 0.2 s.
class AttackTest : public ActorTest {
protected:
    static inline const std::string kOrb = "Assets&Resources&Effect&Orb.template";
    static inline const std::string kSpark = "Assets&Resources&Effect&Spark.template";

    AttackTest() {
        AddContent("Effect/Orb.template", R"({"name": "Orb"})");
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

    /// The kind of a record, and its silent sound.
    static LaidBytes Head(int kind, int version = 15) {
        LaidBytes bytes = LaidBytes().I32(kind).Text(u"").Byte(0).F32(1, 1).Byte(1);
        return version >= 7 ? bytes.I32(-1).F32(-1) : bytes;
    }
};

} // namespace Testing
