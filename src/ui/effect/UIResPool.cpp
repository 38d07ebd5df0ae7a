/*
 * Lends clones of a source object and reuses those that come back. A clone's state is kept twice,
 * as a tag on the object and as a flag in its list entry, and Mark sets both together with the
 * active flag. GetRes looks for a free entry, clones the source if there is none, then marks the
 * clone and restores its pose. Releasing marks it free and can move it back under the pool's
 * parent.
 */
#include "ui/effect/UIResPool.h"

#include "core/TransformExtensions.h"
#include "core/UEMonoTools.h"

#include <algorithm>

namespace UEDialog {

bool UIResPool::Entry::IsInUse() const {
    // The flag matters when other code has replaced the tag: a lent clone with a foreign tag still
    // counts as in use, while the pool's own free tag overrides the flag.
    return IsResInUse(clone) || (clone && lent && clone->Tag() != NOT_IN_USE_MARK);
}

Handle<SceneObject> UIResPool::GetRes() {
    const auto free = std::ranges::find_if(mLstRes, [](const Entry& entry) { return entry.clone && !entry.IsInUse(); });
    Handle<SceneObject> clone = free != mLstRes.end() ? free->clone : nullptr;
    if (!clone) {
        clone = CreateNewRes(mOriObj);
        if (!clone)
            return nullptr;
        // Listed before Mark, which finds the entry by its clone to set the lent flag.
        mLstRes.Add({clone});
    }
    Mark(clone, true);
    ResetRes(clone);
    return clone;
}

void UIResPool::ReleaseRes(const Handle<SceneObject>& clone, bool resetParent) {
    Mark(clone, false);
    if (clone && resetParent && mParent && clone->OwnTransform().Parent() != mParent->GetTransform())
        clone->OwnTransform().SetParent(mParent->GetTransform());
}

void UIResPool::ReleaseAllRes(bool resetParent) {
    // Works on a copy, so that changes to the list while clones are being deactivated cannot upset
    // the loop.
    for (const Entry& entry : List<Entry>(mLstRes))
        ReleaseRes(entry.clone, resetParent);
}

void UIResPool::ReleasePool() {
    for (const Entry& entry : mLstRes) {
        if (entry.clone)
            UEMonoTools::Destroy(entry.clone);
    }
}

void UIResPool::DestroyRes(const Handle<SceneObject>& clone) {
    if (!clone)
        return;
    UEMonoTools::Destroy(clone);
    // The object lives on until the end of the frame, so its entry goes now; otherwise GetRes
    // could lend it out again.
    mLstRes.RemoveAll([clone](const Entry& entry) { return entry.clone == clone; });
}

void UIResPool::DropDestroyedRes() {
    mLstRes.RemoveAll([](const Entry& entry) { return !entry.clone; });
}

bool UIResPool::Contains(const Handle<SceneObject>& clone) const {
    return std::ranges::any_of(mLstRes, [&](const Entry& entry) { return entry.clone == clone; });
}

bool UIResPool::IsAnyResInUse() const {
    return std::ranges::any_of(mLstRes, &Entry::IsInUse);
}

bool UIResPool::IsAnyResNotInUse() const {
    return !std::ranges::all_of(mLstRes, &Entry::IsInUse);
}

void UIResPool::SetResInUse(const Handle<SceneObject>& clone, bool isInUse) {
    if (!clone)
        return;
    clone->Tag(isInUse ? IN_USE_MARK : NOT_IN_USE_MARK);
    clone->SetActive(isInUse);
}

bool UIResPool::IsResInUse(const Handle<SceneObject>& clone) {
    return clone && clone->Tag() == IN_USE_MARK;
}

Handle<SceneObject> UIResPool::CreateNewRes(const Handle<SceneObject>& source) {
    const Handle<SceneObject> clone = source ? As<SceneObject>(UEMonoTools::Instantiate(source)) : nullptr;
    ReleaseRes(clone, true);
    return clone;
}

void UIResPool::ResetRes(const Handle<SceneObject>& clone) {
    if (!clone || !mOriObj)
        return;
    const Transform& source = mOriObj->OwnTransform();
    TransformExtensions::SetPosition(clone->GetTransform(), source.Position());
    // Scale is local while position and rotation are in world space, so the scale of the clone's
    // parent still affects its size.
    TransformExtensions::SetLocalScale(clone->GetTransform(), source.LocalScale());
    clone->OwnTransform().Rotation(source.Rotation());
}

void UIResPool::Mark(const Handle<SceneObject>& clone, bool isInUse) {
    for (Entry& entry : mLstRes) {
        if (entry.clone == clone)
            entry.lent = isInUse;
    }
    SetResInUse(clone, isInUse);
}

} // namespace UEDialog
