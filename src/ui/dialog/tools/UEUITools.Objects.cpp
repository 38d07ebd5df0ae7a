/*
 * Works on trees of scene objects: it builds their paths and finds objects by them, wakes inactive
 * objects, sets options on the controls below a root, and tidies a tree before it is stored. Paths
 * are built and cached with backslashes, and GetGameObjectPath hands them out with slashes, as
 * FindGameObjectByChildPath takes them. RemoveAttachRes runs the tidying steps one after another
 * and joins their answers into one: whether the tree was changed.
 */
#include "ui/dialog/UEUITools.h"
#include "core/UELogMan.h"
#include "host/asset/MissingComponent.h"
#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/RigidBody.h"
#include "host/render/Texture.h"
#include "host/text/Strings.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/effect/UIEffectSetting.h"
#include "ui/text/button/DlgButton.h"

namespace UEDialog {

namespace {

constexpr float kPositionTolerance = 0.001f;
constexpr size_t kFirstSweepSize = 256;

std::unordered_map<Handle<SceneObject>, std::string> msCachedHierarchys;
// The cache size at which the next sweep runs.
size_t gSweepSize = kFirstSweepSize;

const FrameHook kForgetPaths(FramePhase::Shutdown, [] { msCachedHierarchys.clear(); });

// Walks up from the object and puts each parent's name in front, so Ok below Panel below Root
// gives Root\Panel\Ok. Double quotes are taken out of the names.
std::string BuildHierarchy(const SceneObject& object) {
    std::string path = object.Name();
    for (const Transform* above = object.OwnTransform().ParentPointer(); above; above = above->ParentPointer())
        path = above->Name() + '\\' + path;
    std::erase(path, '"');
    return path;
}

/// Drops the paths of destroyed objects, each time the cache has doubled.
void SweepHierarchies() {
    if (msCachedHierarchys.size() < gSweepSize)
        return;
    std::erase_if(msCachedHierarchys, [](const auto& entry) { return !entry.first; });
    // Doubling what is left keeps sweeps rare while the cache grows: 200 remaining paths put the
    // next sweep at 400, while 100 put it at the minimum of 256.
    gSweepSize = std::max(kFirstSweepSize, 2 * msCachedHierarchys.size());
}

// A null root gives an empty list, so the steps built on this do nothing and answer false.
template <class T>
List<Handle<T>> AllOf(const Handle<SceneObject>& root) {
    return root ? root->GetComponentsInChildren<T>(true) : List<Handle<T>>();
}

// The steps of the clean-up. Each answers whether it changed anything.

bool DropTextures(const Handle<SceneObject>& root) {
    bool changed = false;
    for (const Handle<TextureWidget>& widget : AllOf<TextureWidget>(root)) {
        changed |= static_cast<bool>(widget->MainTexture());
        widget->MainTexture(nullptr);
    }
    return changed;
}

template <class T>
bool DestroyComponents(const Handle<SceneObject>& root) {
    const List<Handle<T>> components = AllOf<T>(root);
    for (const Handle<T>& component : components)
        Objects::DestroyNow(component);
    return !components.empty();
}

bool SolidifyTriggers(const Handle<SceneObject>& root) {
    bool changed = false;
    // The exchange returns the former flag, so only a collider that was a trigger counts as a
    // change.
    for (const Handle<BoxCollider>& collider : AllOf<BoxCollider>(root))
        changed |= std::exchange(collider->isTrigger, false);
    return changed;
}

// Gives the panels the depths 0, 1, 2 and so on, with the root's own panel first whatever its
// depth was. For a root at 5 with panels at 10, 3 and 10 below it, the root gets 0, the 3 becomes
// 1, and the two tens become 2 and 3 in their former order, because the sort is stable. A tree
// whose first panel is not on the root is left alone.
bool RenumberPanels(const Handle<SceneObject>& root) {
    List<Handle<Panel>> panels = AllOf<Panel>(root);
    if (panels.Count() < 2 || panels[0]->GetSceneObject() != root)
        return false;
    std::ranges::stable_sort(panels.begin() + 1, panels.end(), {},
                             [](const Handle<Panel>& panel) { return panel->Depth(); });
    bool changed = false;
    for (int i = 0; i < panels.Count(); ++i) {
        changed |= panels[i]->Depth() != i;
        panels[i]->Depth(i);
    }
    return changed;
}

} // namespace

// Paths and logging

std::string UEUITools::GetHierarchy(const Handle<SceneObject>& obj, bool useCache) {
    if (!obj)
        return "";
    // Builds the path afresh but does not update the cache. A cached path stays as it was when
    // first asked for, even if the object is renamed or moved later.
    if (!useCache)
        return BuildHierarchy(*obj);
    SweepHierarchies();
    const auto [entry, isNew] = msCachedHierarchys.try_emplace(obj);
    if (isNew)
        entry->second = BuildHierarchy(*obj);
    return entry->second;
}

std::string UEUITools::GetGameObjectPath(const Handle<SceneObject>& obj, const Handle<SceneObject>& root,
                                         bool isAbsolute) {
    std::string path = GetHierarchy(obj, true);
    if (!isAbsolute && obj) {
        const std::string rootPath = GetHierarchy(root, true);
        if (path == rootPath)
            return PATH_SELF_MARK;
        // The separator belongs to the test. With the root UI\Dlg, the path UI\Dlg\Ok is cut to
        // Ok, but UI\DlgB\Ok only shares the letters and stays whole. An object outside the root
        // therefore gets its full path.
        if (path.starts_with(rootPath + '\\'))
            path.erase(0, rootPath.size() + 1);
    }
    return Text::Replace(path, '\\', '/');
}

Handle<SceneObject> UEUITools::FindGameObjectByChildPath(const Handle<SceneObject>& obj, const std::string& path) {
    if (!obj || path.empty())
        return nullptr;
    if (path == PATH_SELF_MARK)
        return obj;
    const Handle<Transform> child = obj->OwnTransform().Find(path);
    return child ? child->GetSceneObject() : nullptr;
}

void UEUITools::LogException(const std::string& msg) {
    UELogMan::LogException("~~~~~~~~~~~~~~~~Fatal Error ! " + msg);
}

void UEUITools::LogError(const std::string& msg) {
    UELogMan::LogException("~~~~~~~~~~~~~~~~Error ! " + msg);
}

void UEUITools::LogWarning(const std::string& msg) {
    UELogMan::LogWarning("~~~~~~~~~~~~~~~~Warning ! " + msg);
}

// Objects

void UEUITools::MakeSureGameObjectAwake(const Handle<SceneObject>& obj) {
    if (!obj || obj->ActiveInHierarchy())
        return;
    // An object wakes only when it and all its parents are active, so it is moved below the UI
    // root for a moment, which works while that root is active. If its own flag was on, the move
    // is enough; otherwise the flag is switched on and off again. The flag is noted first and is
    // back at its old value before the object returns to its parent.
    const Ref<SceneObject> object = obj;
    const Handle<Transform> transform = object->GetTransform();
    const Handle<Transform> parent = transform->Parent();
    const bool isActiveSelf = object->ActiveSelf();

    // Neither move touches the local pose. Its components may destroy it as they wake.
    transform->SetParent(DlgRoot::Instance()->GetTransform(), false);
    if (object && !isActiveSelf)
        object->SetActive(true);
    if (object && !isActiveSelf)
        object->SetActive(false);
    if (object)
        transform->SetParent(parent, false);
}

void UEUITools::MarkUIRenderByMainCamera(const Handle<SceneObject>& ui, bool isRenderByMainCamera) {
    for (const Handle<Panel>& panel : AllOf<Panel>(ui))
        panel->renderedByMainCamera = isRenderByMainCamera;
}

void UEUITools::SetBtnsOnClickCallback(const List<Handle<DlgButton>>& btns, const Delegate<void()>& callback) {
    for (const Handle<DlgButton>& button : btns) {
        // An empty callback leaves the buttons with the one they have.
        if (button && callback)
            button->SetOnClickCallback(callback);
    }
}

void UEUITools::ClearAllLabel(const Handle<SceneObject>& ui) {
    for (const Handle<Label>& label : AllOf<Label>(ui)) {
        // Disabled labels keep their text.
        if (label->Enabled())
            label->Text("");
    }
}

void UEUITools::EnableRoot(bool isEnable) {
    DlgRoot::Instance()->EnableRoot(isEnable);
}

Handle<Camera> UEUITools::Get3DTextureCamera() {
    return DlgRoot::Instance()->Camera3DTexture;
}

void UEUITools::Reset3DTextureCamera() {
    DlgRoot::Instance()->Reset3DTextureCam();
}

void UEUITools::CopyText(const std::string&) {}

// Tidying a tree before it is stored as a template

bool UEUITools::IsInUpdateFolder(const Handle<SceneObject>& obj) {
    // Goes by the object's own name only and needs an object, so callers test for null first.
    return obj->Name() == "DlgUpdate" || obj->Name() == "DlgHealthyGameNotice";
}

bool UEUITools::RemoveAttachRes(const Handle<SceneObject>& obj) {
    if (!obj || IsInUpdateFolder(obj))
        return false;
    bool changed = DropTextures(obj);
    // Removes the whole object of each effect, not just the component. An effect nested in another
    // is already gone when its turn comes, hence the test in the loop. This runs before
    // RenumberPanels, so that panels on removed objects take up no depth.
    for (const Handle<UIEffectSetting>& effect : AllOf<UIEffectSetting>(obj)) {
        if (effect)
            Objects::DestroyNow(effect->GetSceneObject());
        changed = true;
    }
    // The compound assignment does not short-circuit, so each step runs even if an earlier one has
    // changed something.
    changed |= DestroyComponents<MeshCollider>(obj);
    changed |= DestroyComponents<RigidBody>(obj);
    changed |= SolidifyTriggers(obj);
    changed |= RenumberPanels(obj);
    changed |= ModifyWidgetPosition(obj);
    return changed;
}

bool UEUITools::ModifyWidgetPosition(const Handle<SceneObject>& obj) {
    bool changed = false;
    for (const Handle<Widget>& widget : AllOf<Widget>(obj)) {
        const Vector3 position = widget->OwnTransform().LocalPosition();
        const Vector3 whole(Math::Round(position.x), Math::Round(position.y), Math::Round(position.z));
        const Vector3 error = position - whole;
        // Smaller errors count as whole, so that rounding noise does not mark the tree as changed:
        // an x of 10.4 is moved to 10, while 10.0005 stays. One axis beyond the tolerance rounds
        // all three.
        if (std::max({std::abs(error.x), std::abs(error.y), std::abs(error.z)}) > kPositionTolerance) {
            widget->OwnTransform().LocalPosition(whole);
            changed = true;
        }
    }
    return changed;
}

bool UEUITools::RemoveMissingComponent(const Handle<SceneObject>& obj) {
    return !AllOf<MissingComponent>(obj).empty();
}

} // namespace UEDialog
