#pragma once

#include "host/asset/TextAsset.h"
#include "host/object/Scene.h"

namespace Testing {

/// A component with one saved field of each kind that a template can point with.
class Pointer : public Host::Behaviour {
public:
    UE_SAVED int number = 1;
    UE_SAVED std::string type;
    UE_SAVED Host::Handle<Host::SceneObject> object;
    UE_SAVED Host::Handle<Pointer> other;
    UE_SAVED Host::List<Host::Handle<Host::Component>> components;
    UE_SAVED Host::Ref<Host::TextAsset> text;
    UE_SAVED Host::Ref<Host::Template> spawned;

    /// What `object` was called when the component woke.
    std::string objectAtAwake;

protected:
    void Awake() override { objectAtAwake = object ? object->Name() : ""; }
};

} // namespace Testing
