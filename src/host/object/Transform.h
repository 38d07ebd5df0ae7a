#pragma once

#include "host/math/Matrix4x4.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"
#include "host/object/Component.h"

#include <cstddef>

namespace Host {

enum class Space { World, Self };

/// The pose of a scene object and its place in the tree. Every scene object has exactly one. Main thread only.
/// World values are current whenever they are read. A value that is not finite is refused with an error line, once
/// until the same kind of value is next accepted: a script may repeat it every frame, with a number from a server.
class UE_SCRIPT Transform final : public Component {
public:
    UE_PROPERTY Vector3 LocalPosition() const { return mLocalPosition; }
    UE_PROPERTY void LocalPosition(const Vector3& position);
    UE_PROPERTY Quaternion LocalRotation() const { return mLocalRotation; }
    UE_PROPERTY void LocalRotation(const Quaternion& rotation);
    UE_PROPERTY Vector3 LocalEulerAngles() const;
    UE_PROPERTY void LocalEulerAngles(const Vector3& degrees);
    UE_PROPERTY Vector3 LocalScale() const { return mLocalScale; }
    UE_PROPERTY void LocalScale(const Vector3& scale);

    UE_PROPERTY Vector3 Position() const;
    UE_PROPERTY void Position(const Vector3& position);
    UE_PROPERTY Quaternion Rotation() const;
    UE_PROPERTY void Rotation(const Quaternion& rotation);
    UE_PROPERTY Vector3 EulerAngles() const;
    UE_PROPERTY void EulerAngles(const Vector3& degrees);
    /// The scale along its own axes in the world. Skew from rotated, unevenly scaled parents is left out.
    UE_PROPERTY Vector3 WorldScale() const;

    UE_PROPERTY Vector3 Forward() const;
    UE_PROPERTY void Forward(const Vector3& direction);
    UE_PROPERTY Vector3 Up() const;
    UE_PROPERTY void Up(const Vector3& direction);
    UE_PROPERTY Vector3 Right() const;
    UE_PROPERTY void Right(const Vector3& direction);

    UE_PROPERTY const Matrix4x4& LocalToWorldMatrix() const;
    UE_PROPERTY Matrix4x4 WorldToLocalMatrix() const;
    /// Differs from its last reading whenever the world pose may have changed since.
    UE_HIDDEN uint32_t PoseVersion() const;

    // Points take position, rotation and scale; vectors rotation and scale; directions only rotation.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    /// An axis whose scale is 0 gives 0.
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;

    void Translate(const Vector3& offset, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    /// Does nothing when `point` is its own position.
    void LookAt(const Vector3& point, const Vector3& up = Vector3(0, 1, 0));
    /// Position zero, no rotation, scale one.
    void ResetLocalPose();

    UE_PROPERTY Handle<Transform> Parent() const { return mParent; }
    /// Keeps the world pose. An empty parent is the scene root.
    UE_PROPERTY void Parent(const Handle<Transform>& parent) { SetParent(parent); }
    /// Makes it the last child. A cycle, or a move between a template and the scene, is refused with an error line.
    void SetParent(const Handle<Transform>& parent, bool keepWorldPose = true);
    UE_PROPERTY Handle<Transform> Root() const;
    /// True also for itself.
    bool IsChildOf(const Handle<Transform>& ancestor) const;

    UE_PROPERTY int ChildCount() const { return mChildren.Count(); }
    Handle<Transform> GetChild(int index) const { return mChildren[index]; }
    /// A copy, safe to walk while the tree changes.
    List<Handle<Transform>> Children() const;
    UE_PROPERTY int SiblingIndex() const;
    /// An index past the end means the last place.
    UE_PROPERTY void SiblingIndex(int index);
    /// A child by name, or a descendant by "/" path; inactive ones count. The empty path is itself.
    Handle<Transform> Find(std::string_view path) const;
    /// The same without the cost of a handle, for walks that run no callback.
    UE_HIDDEN Transform* FindPointer(std::string_view path) const;
    /// The first descendant of that name, depth first; itself comes first.
    Handle<Transform> FindDeep(std::string_view name) const;
    /// The names from the root down, joined by "/".
    std::string Path() const;

    // For walks that run no callback and cannot afford handles.
    UE_HIDDEN Transform* ParentPointer() const { return mParent; }
    UE_HIDDEN const List<Transform*>& ChildPointers() const { return mChildren; }

    /// Asks the processor for the memory that setting a local pose touches (one cache line, from the local rotation).
    /// The transform may be gone since the pointer was taken: it is not read. Changes nothing.
    UE_HIDDEN static void PrefetchPose(const Transform* transform);
    /// Asks for what a look-up by name reads of a transform: its own fields up to its list of children, its pose
    /// among them. The same terms as `PrefetchPose`.
    UE_HIDDEN static void PrefetchLookup(const Transform* transform);

    /// Grows whenever a transform that is watched is destroyed. While it stands still, every watched transform that
    /// was alive at an earlier reading still is, so that whoever keeps plain pointers to many of them, such as a rig
    /// to its bones, need not test a handle for each one. Main thread only.
    UE_HIDDEN static uint64_t WatchedLosses() { return sWatchedLosses; }
    /// Grows whenever the tree changes at a watched transform: a child added below one or taken away, one moved or
    /// renamed, or the order or a name of a watched one's children changed. While it stands still, a look-up by path
    /// through watched transforms finds what it found before.
    UE_HIDDEN static uint64_t WatchedTreeChanges() { return sWatchedTreeChanges; }
    /// Counts this transform in `WatchedLosses` once it is destroyed, and its changes in `WatchedTreeChanges`.
    UE_HIDDEN void Watch() const { mWatched = true; }
    UE_HIDDEN bool IsWatched() const { return mWatched; }
    /// Grows whenever the local pose of a transform changes while something holds it (`HoldRest`). While it stands
    /// still, every transform held since an earlier reading has the local pose it had then, so that a rig that took
    /// its bones' rest values ahead of its first mix need not read them again. Main thread only.
    UE_HIDDEN static uint64_t HeldRestChanges() { return sHeldRestChanges; }
    /// Each hold is let go once, as a rig does once it has settled the rest values it took.
    UE_HIDDEN void HoldRest() const { ++mRestHolds; }
    UE_HIDDEN void ReleaseRest() const {
        if (mRestHolds > 0)
            --mRestHolds;
    }
    /// The local setters, for a rig: it has its values in registers. Passed through memory, they were read back in
    /// another shape than they were written in, which waits for the writes.
    UE_HIDDEN void AnimateLocalPosition(Vector3 position);
    UE_HIDDEN void AnimateLocalRotation(Quaternion rotation);
    UE_HIDDEN void AnimateLocalScale(Vector3 scale);

    /// Asks the processor for the memory that reading the world pose touches. Changes nothing.
    UE_HIDDEN void PrefetchWorld() const {
        __builtin_prefetch(&mStale);
        __builtin_prefetch(&mLocalToWorld);
        __builtin_prefetch(reinterpret_cast<const char*>(&mLocalToWorld + 1) - 1);
    }

    // Transforms have blocks of memory of their own: see Transform.cpp.
    static void* operator new(size_t size);
    static void operator delete(void* address);

private:
    friend class SceneObject;

    /// The kinds of value that `Accepts` tells of, one bit each in `mRefusing`.
    enum Kind : uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };
    bool Accepts(bool finite, Kind kind);
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void NoteLocalChange();
    bool MayMoveUnder(const Transform* parent) const;
    void Link(Transform* parent);
    void Unlink();
    /// Before a change of its parent, its place among its siblings or its name.
    UE_NO_HOOK void NoteTreeChange() const;
    void RestoreWorldPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    void Invalidate();
    void Resolve() const;

    // What setting a local pose reads and writes lies in one cache line, and so does what a reader checks first.
    alignas(64) Quaternion mLocalRotation = Quaternion::Identity();
    Vector3 mLocalPosition;
    Vector3 mLocalScale = Vector3(1, 1, 1);
    // The local pose or the parent changed since the world pose was worked out. What lies below is not marked: each
    // transform notes the parent's `mPoseVersion` that its world pose was made from, and compares when it is read.
    mutable bool mStale = true;
    // In the same line, which a rig reads when it takes the transform as a bone.
    mutable bool mWatched = false;
    // Read by every change of the local pose, hence in the same line too.
    mutable uint16_t mRestHolds = 0;
    // The kinds whose last value was refused; in the line's padding.
    uint8_t mRefusing = 0;
    // `PoseChanges::Count()` when the world pose was last found current; while the count stands still, so does it.
    mutable uint64_t mCheckedAt = ~uint64_t(0);
    mutable uint32_t mPoseVersion = 0;
    mutable uint32_t mParentPoseVersion = 0;

    Transform* mParent = nullptr;
    List<Transform*> mChildren;
    mutable Matrix4x4 mLocalToWorld;
    mutable Quaternion mWorldRotation;

    static inline uint64_t sWatchedLosses = 0;
    static inline uint64_t sWatchedTreeChanges = 0;
    static inline uint64_t sHeldRestChanges = 0;
    /// Where `mLocalRotation` lies in a transform.
    static const size_t sPoseOffset;
    /// Where its list of children ends.
    static const size_t sLookupBytes;
};

inline void Transform::PrefetchPose(const Transform* transform) {
    // Arithmetic on the address alone: a member access would be checked against an object that may be gone.
    __builtin_prefetch(reinterpret_cast<const char*>(transform) + sPoseOffset);
}

inline void Transform::PrefetchLookup(const Transform* transform) {
    constexpr size_t kLine = 64;
    const auto* begin = reinterpret_cast<const char*>(transform);
    for (size_t offset = 0; offset < sLookupBytes; offset += kLine)
        __builtin_prefetch(begin + offset);
}

} // namespace Host
