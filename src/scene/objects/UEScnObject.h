#pragma once

#include "core/Prelude.h"

namespace Host {
class SceneObject;
}

namespace RUDavado {

enum class ScnObjType : int32_t {
    SOT_TERRAIN,
    SOT_BUILDING,
    SOT_DYNBUILDING,
    SOT_GRASS,
    SOT_ORNAMENT,
    SOT_EFFECT,
    SOT_COLLIDE,
    SOT_NUMBER,
};

/// Stands for one object of the level, which owns that object. The scene keeps these by kind and id, ticks them and
/// unloads them with the map. Main thread only.
class UEScnObject : public Object {
public:
    explicit UEScnObject(ScnObjType type) : ObjType(type) {}

    ScnObjType ObjType;
    /// Unique within its kind.
    uint32_t ID = 0;
    std::string Name;

    /// Empty for all kinds but buildings, grass and colliders.
    static Ref<UEScnObject> CreateScnObject(ScnObjType type);

    /// The object's own flag; true without an object.
    bool IsActive() const;

    // A count for the holder's own use. Both answer the new value.
    int IncRef();
    int DecRef();

    virtual void SetActive(bool active);
    virtual void Load(const Handle<SceneObject>& object);
    virtual void UnLoad();
    virtual bool AfterLoad();
    virtual bool BeforeUnLoad();
    /// `deltime` is in seconds.
    virtual void Update(float deltime);

protected:
    Handle<SceneObject> _ScnObj;

private:
    int32_t mRefCount = 0;
};

class UEScnTree : public UEScnObject {
public:
    UEScnTree() : UEScnObject(ScnObjType::SOT_ORNAMENT) {}
};

class UEScnEffect : public UEScnObject {
public:
    UEScnEffect() : UEScnObject(ScnObjType::SOT_EFFECT) {}
};

} // namespace RUDavado
