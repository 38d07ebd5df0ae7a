/*
 * Ties the life of a scene object tree to that of an asset: the tree goes when the asset unloads
 * or is destroyed, and cloning gives a live copy of the tree.
 */
#include "host/object/Template.h"

#include "host/object/Objects.h"
#include "host/object/SceneObject.h"

namespace Host {

Template::Template(const Handle<SceneObject>& root) : mRoot(root) {
    Name(root->Name());
}

Template::~Template() {
    Objects::DestroyNow(mRoot);
}

Handle<SceneObject> Template::Instantiate(const Handle<Transform>& parent) const {
    return mRoot->Instantiate(parent);
}

void Template::OnUnload() {
    Objects::DestroyNow(mRoot);
}

Ref<HostObject> Template::CloneSelf() {
    return Instantiate();
}

} // namespace Host
