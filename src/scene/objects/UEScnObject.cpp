/*
 * Supplies the defaults that the kinds of level objects build on, and a factory for three of them;
 * unloading lets go of the level's object without destroying it.
 */
#include "scene/objects/UEScnObject.h"

#include "host/object/Scene.h"
#include "scene/grass/UEScnGrass.h"
#include "scene/objects/UEScnCollider.h"
#include "scene/objects/UEScnDynBuilding.h"

namespace RUDavado {

Ref<UEScnObject> UEScnObject::CreateScnObject(ScnObjType type) {
    switch (type) {
    case ScnObjType::SOT_DYNBUILDING: return New<UEScnDynBuilding>();
    case ScnObjType::SOT_GRASS: return New<UEScnGrass>();
    case ScnObjType::SOT_COLLIDE: return New<UEScnCollider>();
    default: return nullptr;
    }
}

bool UEScnObject::IsActive() const {
    return !_ScnObj || _ScnObj->ActiveSelf();
}

int UEScnObject::IncRef() {
    return ++mRefCount;
}

// Stops at 0, however often it is called, and frees nothing on reaching it.
int UEScnObject::DecRef() {
    if (mRefCount > 0)
        --mRefCount;
    return mRefCount;
}

// Without an object this has no effect, and IsActive goes on answering true.
void UEScnObject::SetActive(bool active) {
    if (_ScnObj)
        _ScnObj->SetActive(active);
}

void UEScnObject::Load(const Handle<SceneObject>& object) {
    _ScnObj = object;
}

void UEScnObject::UnLoad() {
    _ScnObj = nullptr;
}

bool UEScnObject::AfterLoad() {
    return true;
}

bool UEScnObject::BeforeUnLoad() {
    return true;
}

void UEScnObject::Update(float deltime) {}

} // namespace RUDavado
