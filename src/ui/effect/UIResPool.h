#pragma once

#include "core/Prelude.h"

namespace UEDialog {

/// Clones of one scene object, lent out and taken back. It owns the clones, but neither the source nor the parent.
/// Main thread only.
class UIResPool : public Object {
public:
    static constexpr char IN_USE_MARK[] = "<InUse>";
    static constexpr char NOT_IN_USE_MARK[] = "<NotInUse>";

    /// `parent` may be empty.
    UIResPool(const Handle<SceneObject>& parent, const Handle<SceneObject>& source)
        : mParent(parent), mOriObj(source) {}

    /// The oldest free clone, or else a new one: active, and at the source's pose. Null when the source is gone.
    Handle<SceneObject> GetRes();
    void ReleaseRes(const Handle<SceneObject>& clone, bool resetParent);
    void ReleaseAllRes(bool resetParent);
    /// Destroys every clone at the end of the frame. Drop the pool afterwards.
    void ReleasePool();
    void DestroyRes(const Handle<SceneObject>& clone);
    /// Forgets the clones that someone else has destroyed.
    void DropDestroyedRes();

    int GetResNum() const { return mLstRes.Count(); }
    bool Contains(const Handle<SceneObject>& clone) const;
    bool IsAnyResInUse() const;
    /// A clone that is gone counts as not in use.
    bool IsAnyResNotInUse() const;

    /// Sets its tag and its active flag.
    static void SetResInUse(const Handle<SceneObject>& clone, bool isInUse);
    static bool IsResInUse(const Handle<SceneObject>& clone);
    /// A free clone under the parent, not yet listed.
    Handle<SceneObject> CreateNewRes(const Handle<SceneObject>& source);
    void ResetRes(const Handle<SceneObject>& clone);

private:
    struct Entry {
        Handle<SceneObject> clone;
        /// Decides once another mark has replaced the pool's tag.
        bool lent = false;

        bool IsInUse() const;
    };

    void Mark(const Handle<SceneObject>& clone, bool isInUse);

    Handle<SceneObject> mParent;
    Handle<SceneObject> mOriObj;
    List<Entry> mLstRes;
};

} // namespace UEDialog
