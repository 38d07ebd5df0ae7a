#pragma once

#include "audio/cutscene/Morrow.h"
#include "host/object/Behaviour.h"
#include "host/object/SceneObject.h"

namespace Morrow::Data {

/// A behaviour that is made together with one entry of data.
class DataComponent : public Behaviour {
public:
    Ref<Object> Data;

    virtual void InitFromData(const Ref<Object>& entry);
};

template <class T>
Handle<T> AddComponentWithData(SceneObject& object, const Ref<Object>& entry) {
    const Handle<T> component = object.AddComponent<T>();
    component->InitFromData(entry);
    return component;
}

} // namespace Morrow::Data
