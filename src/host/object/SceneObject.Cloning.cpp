#include "host/object/SceneObject.h"
#include "host/object/Objects.h"

#include <unordered_map>

namespace Host {

Handle<SceneObject> SceneObject::Instantiate(const Handle<Transform>& parent) const {
    const Handle<SceneObject> copy = CopyDormant();
    copy->Name(Name() + "(Clone)");
    copy->Wake(parent);
    return copy;
}

Handle<SceneObject> SceneObject::CopyDormant() const {
    std::unordered_map<const Object*, Object*> twins;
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
        copy.mTransform->Link(parent);
        twins[&original] = &copy;
        twins[original.mTransform] = copy.mTransform;
        // TODO(host/reflect): create each further component's type, copy its enabled flag, attach and record it
        for (const Transform* child : original.mTransform->mChildren)
            self(self, child->OwnObject(), copy.mTransform);
        return copy;
    };
    SceneObject& root = copyTree(copyTree, *this, nullptr);

    // TODO(host/reflect): copy the saved fields of `components`, leading references through `twins`
    for (const auto& [original, twin] : components)
        twin->OnCloned(*original);
    return &root;
}

} // namespace Host
