/*
 * Supplies the steps that the header's templates chain: each returns an object's handle, from
 * which the template then fetches its component.
 */
#include "core/GOExtensions.h"

#include "core/TransformExtensions.h"
#include "core/UEGameObjectUtil.h"
#include "host/asset/BuiltInStore.h"
#include "host/object/Template.h"
#include "host/reflect/Type.h"
#include "host/text/Strings.h"

namespace RUDavado {

Handle<SceneObject> GOExtensions::NewObjectWith(const Type* component) {
    // A component class `A::B` gives an object called "A.B".
    const Handle<SceneObject> object = UEGameObjectUtil::NewGameObject(Text::Replace(component->fullName, "::", "."));
    TransformExtensions::SetPosition(object->GetTransform(), Vector3::Zero());
    object->AddComponent(component);
    return object;
}

Handle<SceneObject> GOExtensions::InstantiateResource(const std::string& name) {
    return As<SceneObject>(UEGameObjectUtil::Instantiate(BuiltInStore::Load<Template>(name)));
}

Handle<SceneObject> GOExtensions::Persist(const Handle<SceneObject>& object) {
    // The same handle goes back out, so that this call can wrap a creation.
    UEGameObjectUtil::DontDestroyOnLoad(object);
    return object;
}

} // namespace RUDavado
