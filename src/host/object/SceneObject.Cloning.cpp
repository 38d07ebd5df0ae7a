/*
 * Copies a tree of scene objects in three passes. The first builds a dormant twin of each object
 * and component and tells the cloner of each pair, the second copies the saved fields, and the
 * third calls `OnCloned`. `Instantiate` then renames the copy and wakes it, so notifications start
 * only when the copy is complete.
 */
#include "host/object/SceneObject.h"
#include "host/object/Objects.h"
#include "host/reflect/Cloner.h"

namespace Host {

Handle<SceneObject> SceneObject::Instantiate(const Handle<Transform>& parent) const {
    const Handle<SceneObject> copy = CopyDormant();
    // The name is set before `Wake`, so that notifications already see it.
    copy->Name(Name() + "(Clone)");
    copy->Wake(parent);
    return copy;
}

Handle<SceneObject> SceneObject::CopyDormant() const {
    Cloner cloner;
    List<std::pair<const Component*, Component*>> components;

    // The whole tree must stand before any field is copied, since a field may point anywhere in it.
    const auto copyTree = [&](const auto& self, const SceneObject& original, Transform* parent) -> SceneObject& {
        SceneObject& copy = *CreateDormant(original.Name());
        copy.mTag = original.mTag;
        copy.mLayer = original.mLayer;
        copy.mActiveSelf = original.mActiveSelf;
        copy.mTransform->mLocalPosition = original.mTransform->mLocalPosition;
        copy.mTransform->mLocalRotation = original.mTransform->mLocalRotation;
        copy.mTransform->mLocalScale = original.mTransform->mLocalScale;
        // The copied root gets a null parent even when the original has one, because `Wake`
        // refuses an object that is already linked.
        copy.mTransform->Link(parent);
        cloner.AddTwin(original, copy);
        cloner.AddTwin(*original.mTransform, *copy.mTransform);
        for (const Ref<Component>& component : original.mComponents) {
            // `CreateDormant` has already given the copy its transform, and a destroyed component
            // tests false.
            if (!component || component == original.mTransform)
                continue;
            const Ref<Component> twin = As<Component>(component->GetType().Create());
            if (!twin)
                throw Error(component->GetType().name +
                            " cannot be cloned: it needs a default constructor in a header");
            twin->mEnabled = component->mEnabled;
            copy.Attach(twin);
            cloner.AddTwin(*component, *twin);
            components.Add({component.Get(), twin.Get()});
        }
        for (const Transform* child : original.mTransform->mChildren)
            self(self, child->OwnObject(), copy.mTransform);
        return copy;
    };
    SceneObject& root = copyTree(copyTree, *this, nullptr);

    for (const auto& [original, twin] : components)
        cloner.CopySavedFields(*original, *twin);
    // A separate loop, so that `OnCloned` may read any twin and find its fields filled.
    for (const auto& [original, twin] : components)
        twin->OnCloned(*original);
    return &root;
}

} // namespace Host
