#pragma once

#include "core/Prelude.h"
#include "host/object/SceneObject.h"

namespace RUDavado {

/// Makes scene objects for the sake of one component, and adds components ready for later use. Main thread only.
class GOExtensions {
public:
    /// A new object at the origin, named after the class, with one `T`.
    template <class T>
    static Handle<T> Construct() {
        return ComponentOf<T>(NewObjectWith(TypeOf<T>()));
    }
    /// The same, surviving level loads.
    template <class T>
    static Handle<T> ConstructPersistant() {
        return ComponentOf<T>(Persist(NewObjectWith(TypeOf<T>())));
    }
    /// The `T` of a fresh copy of a built-in template. Null when there is no such template.
    template <class T>
    static Handle<T> ConstructFromResource(const std::string& name) {
        return ComponentOf<T>(InstantiateResource(name));
    }
    template <class T>
    static Handle<T> ConstructFromResourcePersistant(const std::string& name) {
        return ComponentOf<T>(Persist(InstantiateResource(name)));
    }

    template <class T>
    static Handle<T> AddDisabledComponent(const Handle<SceneObject>& gameObject) {
        return Disable(gameObject->AddComponent<T>());
    }
    /// `T` is one of the cut-scene sequencer's data components, and `data` a data entry.
    template <class T, class Entry>
    static Handle<T> AddComponentWithData(const Handle<SceneObject>& gameObject, const Ref<Entry>& data) {
        const Handle<T> component = gameObject->AddComponent<T>();
        component->InitFromData(data);
        return component;
    }
    template <class T, class Entry>
    static Handle<T> AddDisabledComponentWithData(const Handle<SceneObject>& gameObject, const Ref<Entry>& data) {
        return Disable(AddComponentWithData<T>(gameObject, data));
    }

private:
    static Handle<SceneObject> NewObjectWith(const Type* component);
    static Handle<SceneObject> InstantiateResource(const std::string& name);
    static Handle<SceneObject> Persist(const Handle<SceneObject>& object);

    template <class T>
    static Handle<T> ComponentOf(const Handle<SceneObject>& object) {
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <class T>
    static Handle<T> Disable(const Handle<T>& behaviour) {
        behaviour->Enabled(false);
        return behaviour;
    }
};

} // namespace RUDavado
