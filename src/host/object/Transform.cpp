/*
 * Keeps a tree of transforms whose world poses are worked out only when read. A setter stores the
 * local value, marks this one transform stale and notes the change globally, without visiting its
 * children. Readers of the world matrix or rotation go through Resolve, which brings the parent up
 * to date first and rebuilds if the transform is stale or its parent's pose version has moved on.
 * SetParent changes the tree through Unlink and Link, which keep parent pointers, child lists and
 * the world's list of roots in agreement.
 */
#include "host/object/Transform.h"

#include "host/object/LargePages.h"
#include "host/object/Log.h"
#include "host/object/PoseChanges.h"
#include "host/object/SceneObject.h"
#include "host/object/World.h"

#include <cmath>
#include <cstddef>
#include <fmt/format.h>
#include <mutex>

namespace Host {
namespace {

// The address checker watches a transform's memory only where it comes from the heap itself.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DAVADO_PLAIN_TRANSFORM_MEMORY 1
#endif
#endif
#ifdef DAVADO_PLAIN_TRANSFORM_MEMORY
constexpr bool kTransformsInBlocks = false;
#else
constexpr bool kTransformsInBlocks = true;
#endif

/// The memory of transforms. A frame that poses many characters writes every bone of each, and bones made one after
/// another (the tree of one character, cloned in order) lie side by side here, in slots of whole cache lines, so that
/// the processor reads them as a run instead of from wherever the heap put them. A block is one large page where the
/// system offers them: a frame reads one line of each bone, some 4 kB pages of each character, and with a crowd those
/// pages alone would be more than the processor keeps address translations for, so that each would cost a walk of
/// the page tables in every frame. A freed slot is the next one given out. Blocks are kept until the process ends.
/// Any thread may make or free a transform.
class TransformMemory {
public:
    void* Take() {
        const std::lock_guard lock(mMutex);
        if (mFree) {
            void* slot = mFree;
            // The first bytes of a free slot hold the address of the next free one, so the list
            // needs no memory of its own. The link must be read before the slot is handed out, as
            // the new object overwrites it.
            mFree = *static_cast<void**>(slot);
            return slot;
        }
        // The counter starts out as if a block were full, so the very first call takes a page too
        // and back() is never asked of an empty list.
        if (mUsedInBlock == kSlotsPerBlock) {
            mBlocks.push_back(LargePages::TakePage());
            mUsedInBlock = 0;
        }
        return mBlocks.back() + kSlotBytes * mUsedInBlock++;
    }

    // Expects a slot from Take whose object has already been destroyed, because the list link
    // overwrites its first bytes.
    void Give(void* slot) {
        const std::lock_guard lock(mMutex);
        *static_cast<void**>(slot) = mFree;
        mFree = slot;
    }

    static constexpr size_t kLine = 64;
    // Rounds up to whole lines: an object of 200 bytes would get (200 + 63) / 64 * 64 = 256.
    static constexpr size_t kSlotBytes = (sizeof(Transform) + kLine - 1) / kLine * kLine;

private:
    static constexpr size_t kBlockBytes = LargePages::kPageBytes;
    static constexpr size_t kSlotsPerBlock = kBlockBytes / kSlotBytes;

    std::mutex mMutex;
    void* mFree = nullptr;
    std::vector<std::byte*> mBlocks;
    size_t mUsedInBlock = kSlotsPerBlock;
};

TransformMemory& Memory() {
    // Never destroyed: transforms may outlive static destruction.
    static auto* const memory = new TransformMemory;
    return *memory;
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Compares exactly, so a NaN never matches and goes on to the finite check, while 0 and -0 count
// as equal.
bool Identical(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Divisors no larger than 1e-12 in size give the fallback, so an axis scaled to zero yields no
// infinity or NaN.
float DivideOr(float value, float divisor, float fallback) {
    return std::abs(divisor) > 1e-12f ? value / divisor : fallback;
}

} // namespace

// A transform is not of standard layout, but its members lie where the compiler put them, at one place for all.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winvalid-offsetof"
const size_t Transform::sPoseOffset = offsetof(Transform, mLocalRotation);
const size_t Transform::sLookupBytes = offsetof(Transform, mChildren) + sizeof(mChildren);
#pragma clang diagnostic pop

void* Transform::operator new(size_t size) {
    // Nothing derives from a transform, so every one fits a slot.
    static_assert(alignof(Transform) <= TransformMemory::kLine);
    // These checks compare offsets from the start of the object, so they speak of real cache lines
    // only if the object itself begins on one. Moving or adding members in the class can make them
    // fail.
    static_assert(offsetof(Transform, mLocalRotation) / TransformMemory::kLine ==
                      offsetof(Transform, mStale) / TransformMemory::kLine,
                  "setting a local pose touches one cache line");
    static_assert(offsetof(Transform, mLocalRotation) / TransformMemory::kLine ==
                      (offsetof(Transform, mCheckedAt) + sizeof(uint64_t) - 1) / TransformMemory::kLine,
                  "a reader's first check touches the same line");
    return kTransformsInBlocks ? Memory().Take() : ::operator new(size, std::align_val_t(alignof(Transform)));
}

// The choice has to mirror the one in operator new: a pool slot must not reach the heap, nor heap
// memory the free list.
void Transform::operator delete(void* address) {
    if (kTransformsInBlocks)
        Memory().Give(address);
    else
        ::operator delete(address, std::align_val_t(alignof(Transform)));
}

// Each pair of setters below is one of these, without a call between: a frame of many rigs makes many writes.
[[gnu::always_inline]] inline void Transform::SetLocalPosition(Vector3 position) {
    // An equal value returns before Accepts is asked, so it neither makes the pose stale nor ends
    // a run of refused values.
    if (Identical(position, mLocalPosition) || !Accepts(IsFinite(position), kPosition))
        return;
    mLocalPosition = position;
    NoteLocalChange();
}

[[gnu::always_inline]] inline void Transform::SetLocalRotation(Quaternion rotation) {
    const Quaternion& old = mLocalRotation;
    if (rotation.x == old.x && rotation.y == old.y && rotation.z == old.z && rotation.w == old.w)
        return;
    // One test of the length covers all four parts, since a NaN or an infinity in one of them
    // carries through to it. Parts so large that their squares overflow are refused as well.
    const float length = std::sqrt(Quaternion::Dot(rotation, rotation));
    if (!Accepts(std::isfinite(length), kRotation))
        return;
    // A quaternion of almost no length describes no rotation and cannot be divided by its length,
    // so identity takes its place. One within 1e-6 of unit length is stored untouched, which
    // spares the divisions and their rounding; (0, 0, 0, 2) becomes (0, 0, 0, 1).
    if (length < 1e-6f)
        mLocalRotation = Quaternion::Identity();
    else if (std::abs(length - 1) < 1e-6f)
        mLocalRotation = rotation;
    else
        mLocalRotation = {rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length};
    NoteLocalChange();
}

[[gnu::always_inline]] inline void Transform::SetLocalScale(Vector3 scale) {
    if (Identical(scale, mLocalScale) || !Accepts(IsFinite(scale), kScale))
        return;
    mLocalScale = scale;
    NoteLocalChange();
}

[[gnu::always_inline]] inline void Transform::NoteLocalChange() {
    // Counts each change made during a hold, even on a pose that is already stale, where
    // Invalidate returns early.
    if (mRestHolds != 0) [[unlikely]]
        ++sHeldRestChanges;
    Invalidate();
}

void Transform::LocalPosition(const Vector3& position) {
    SetLocalPosition(position);
}

void Transform::LocalRotation(const Quaternion& rotation) {
    SetLocalRotation(rotation);
}

void Transform::LocalScale(const Vector3& scale) {
    SetLocalScale(scale);
}

void Transform::AnimateLocalPosition(Vector3 position) {
    SetLocalPosition(position);
}

void Transform::AnimateLocalRotation(Quaternion rotation) {
    SetLocalRotation(rotation);
}

void Transform::AnimateLocalScale(Vector3 scale) {
    SetLocalScale(scale);
}

Vector3 Transform::LocalEulerAngles() const {
    return mLocalRotation.EulerAngles();
}

void Transform::LocalEulerAngles(const Vector3& degrees) {
    LocalRotation(Quaternion::Euler(degrees));
}

Vector3 Transform::Position() const {
    // Needs only the parent's matrix, so reading a position does not rebuild this transform's own.
    return mParent ? mParent->TransformPoint(mLocalPosition) : mLocalPosition;
}

void Transform::Position(const Vector3& position) {
    LocalPosition(mParent ? mParent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    Resolve();
    return mWorldRotation;
}

void Transform::Rotation(const Quaternion& rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    LocalRotation(mParent ? Quaternion::Inverse(mParent->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const {
    return Rotation().EulerAngles();
}

void Transform::EulerAngles(const Vector3& degrees) {
    Rotation(Quaternion::Euler(degrees));
}

Vector3 Transform::WorldScale() const {
    if (!mParent)
        return mLocalScale;
    // Under a turned parent of uneven scale the matrix holds shear, which three numbers cannot
    // express. This measures how far each transformed axis reaches along its own rotated
    // direction: a child of scale 1, turned 90 degrees about Z under a parent scaled (2, 1, 1),
    // gives (1, 2, 1). A mirrored axis keeps its minus sign.
    const auto along = [this](const Vector3& axis) { return Vector3::Dot(TransformVector(axis), Rotation() * axis); };
    return {along(Vector3::Right()), along(Vector3::Up()), along(Vector3::Forward())};
}

Vector3 Transform::Forward() const {
    return Rotation() * Vector3::Forward();
}

void Transform::Forward(const Vector3& direction) {
    Rotation(Quaternion::LookRotation(direction));
}

Vector3 Transform::Up() const {
    return Rotation() * Vector3::Up();
}

void Transform::Up(const Vector3& direction) {
    // The new rotation is built from the world's up axis, not from the present rotation, so an
    // earlier turn about the direction is lost.
    Rotation(Quaternion::FromToRotation(Vector3::Up(), direction));
}

Vector3 Transform::Right() const {
    return Rotation() * Vector3::Right();
}

void Transform::Right(const Vector3& direction) {
    Rotation(Quaternion::FromToRotation(Vector3::Right(), direction));
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    Resolve();
    return mLocalToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

// Resolving first counts a pending change. Several changes between two reads raise the version
// just once, so it tells that the pose changed, not how often.
uint32_t Transform::PoseVersion() const {
    Resolve();
    return mPoseVersion;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return LocalToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return Rotation() * direction;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return InverseTransformVector(point - Position());
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    // Undoes the ancestors from the root down, then this rotation, then this scale. Going step by
    // step instead of inverting the matrix confines a zero scale to its own axis: (4, 3, 0) with a
    // local scale of (2, 0, 1) gives (2, 0, 0).
    const Vector3 inParent = mParent ? mParent->InverseTransformVector(vector) : vector;
    const Vector3 scaled = Quaternion::Inverse(mLocalRotation) * inParent;
    return {DivideOr(scaled.x, mLocalScale.x, 0), DivideOr(scaled.y, mLocalScale.y, 0),
            DivideOr(scaled.z, mLocalScale.z, 0)};
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

void Transform::Translate(const Vector3& offset, Space space) {
    // The offset is turned but not scaled, so a step of 1 along an own axis is 1 world unit even
    // on a scaled object.
    Position(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    // In own space the turn is multiplied on the right of the local rotation and the parent is not
    // needed; in world space it goes on the left of the world rotation.
    if (space == Space::Self)
        LocalRotation(mLocalRotation * Quaternion::Euler(eulerDegrees));
    else
        Rotation(Quaternion::Euler(eulerDegrees) * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Rotation(Quaternion::AngleAxis(degrees, space == Space::Self ? TransformDirection(axis) : axis) * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    // Swings the arm from the point to this transform, then turns the transform by the same angle,
    // so that it keeps its orientation relative to the point.
    Position(point + Quaternion::AngleAxis(degrees, axis) * (Position() - point));
    Rotate(axis, degrees, Space::World);
}

void Transform::LookAt(const Vector3& point, const Vector3& up) {
    const Vector3 direction = point - Position();
    // A point at the transform's own position gives no direction to look in, so the rotation stays
    // as it is.
    if (direction != Vector3::Zero())
        Rotation(Quaternion::LookRotation(direction, up));
}

void Transform::ResetLocalPose() {
    LocalPosition(Vector3::Zero());
    LocalRotation(Quaternion::Identity());
    LocalScale(Vector3::One());
}

void Transform::SetParent(const Handle<Transform>& parentHandle, bool keepWorldPose) {
    Transform* const parent = parentHandle.Get();
    if (parent == mParent || !MayMoveUnder(parent))
        return;
    SceneObject& object = OwnObject();
    object.NotifyTree(&Component::OnBeforeParentChanged, "OnBeforeParentChanged");
    // The callbacks just run may have moved or destroyed either object, so the checks are repeated
    // before anything changes. The pose is read only after this for the same reason.
    if (parent == mParent || !MayMoveUnder(parent))
        return;

    Transform* const oldParent = mParent;
    // The world pose, and the root used below, must be read while the old link stands. After
    // Unlink this transform has no parent, so it would pass for its own root and its local values
    // for world ones.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    if (!parent)
        object.InheritPlacement(Root()->OwnObject());
    Unlink();
    Link(parent);
    if (keepWorldPose)
        RestoreWorldPose(position, rotation, scale);

    // Comes after the relinking and the restored pose, so that the callbacks from here on find the
    // tree in its new shape.
    object.RefreshActivation();
    object.NotifyTree(&Component::OnParentChanged, "OnParentChanged");
    // Null stands for the top level of the scene, where there is no parent to tell.
    for (Transform* changed : {oldParent, parent}) {
        if (changed)
            changed->OwnObject().NotifyOwn(&Component::OnChildrenChanged, "OnChildrenChanged");
    }
}

Handle<Transform> Transform::Root() const {
    const Transform* root = this;
    while (root->mParent)
        root = root->mParent;
    return const_cast<Transform*>(root);
}

// The walk starts at the transform itself, which thus counts as its own child; MayMoveUnder relies
// on this to refuse a transform as its own parent. A null ancestor is never matched.
bool Transform::IsChildOf(const Handle<Transform>& ancestor) const {
    for (const Transform* step = this; step; step = step->mParent) {
        if (ancestor == step)
            return true;
    }
    return false;
}

List<Handle<Transform>> Transform::Children() const {
    return {mChildren.begin(), mChildren.end()};
}

int Transform::SiblingIndex() const {
    // A root that is not in the world's list, such as that of a dormant tree, answers 0 instead of
    // a negative index.
    return mParent ? mParent->mChildren.IndexOf(this) : std::max(World::Get().roots.IndexOf(&OwnObject()), 0);
}

void Transform::SiblingIndex(int index) {
    NoteTreeChange();
    // The index counts among the siblings left after the removal: in A, B, C, moving A to 2 gives
    // B, C, A. A negative or too large index means last, and an object not found in the list is
    // not inserted.
    const auto move = [index](auto& siblings, auto* self) {
        if (siblings.Remove(self))
            siblings.Insert(index < 0 ? siblings.Count() : std::min(index, siblings.Count()), self);
    };
    if (mParent)
        move(mParent->mChildren, this);
    else
        move(World::Get().roots, &OwnObject());
}

Handle<Transform> Transform::Find(std::string_view path) const {
    return FindPointer(path);
}

Transform* Transform::FindPointer(std::string_view path) const {
    if (path.empty())
        return const_cast<Transform*>(this);
    const size_t slash = path.find('/');
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Siblings may share a name, so a match whose subtree lacks the rest of the path does not end
    // the search: "Arm/Hand" is still found under a second "Arm" if the first has no "Hand". An
    // empty rest, also after a trailing slash, answers the matching child itself.
    for (const Transform* child : mChildren) {
        if (child->Name() != path.substr(0, slash))
            continue;
        if (Transform* found = child->FindPointer(rest))
            return found;
    }
    return nullptr;
}

Handle<Transform> Transform::FindDeep(std::string_view name) const {
    if (Name() == name)
        return const_cast<Transform*>(this);
    // Searches depth first, so a match deep under an early child wins over a direct child further
    // on.
    for (const Transform* child : mChildren) {
        if (Handle<Transform> found = child->FindDeep(name))
            return found;
    }
    return nullptr;
}

std::string Transform::Path() const {
    return mParent ? mParent->Path() + "/" + Name() : Name();
}

// Holds one bit for each kind of value being refused, so a source that gives a NaN in every frame
// is logged once, not each time. An accepted value of the same kind clears the bit, and the next
// bad one is logged again.
bool Transform::Accepts(bool finite, Kind kind) {
    if (finite) {
        if (mRefusing & kind)
            mRefusing &= ~kind;
        return true;
    }
    if (mRefusing & kind)
        return false;
    mRefusing |= kind;
    const char* what = kind == kPosition ? "position" : kind == kRotation ? "rotation" : "scale";
    Log::Error(fmt::format("The {} given to '{}' is not finite", what, Name()));
    return false;
}

bool Transform::MayMoveUnder(const Transform* parent) const {
    // A destroyed transform on either side is refused without a message. A null parent means a
    // move to the top level, which is otherwise allowed.
    if (IsDestroyed() || (parent && parent->IsDestroyed()))
        return false;
    const char* problem = nullptr;
    if (parent && parent->IsChildOf(const_cast<Transform*>(this)))
        problem = "that would make a cycle";
    else if (parent && parent->OwnObject().IsDormant() != OwnObject().IsDormant())
        problem = "only one of the two is part of a template";
    // Both problems require a parent, so its name can be read here.
    if (problem)
        Log::Error(fmt::format("'{}' cannot become a child of '{}': {}", Name(), parent->Name(), problem));
    return !problem;
}

void Transform::Link(Transform* parent) {
    mParent = parent;
    // Runs once mParent is set, so that a watch on the new parent counts this change too.
    NoteTreeChange();
    if (parent)
        parent->mChildren.Add(this);
    else if (!OwnObject().IsDormant())
        World::Get().roots.Add(&OwnObject());
    // The new parent's version may happen to equal the one remembered from the old parent, so
    // Resolve could miss the move by comparing versions alone.
    Invalidate();
}

void Transform::Unlink() {
    // Has to run while mParent still names the old parent, or a watch on that one would miss the
    // removal.
    NoteTreeChange();
    if (mParent)
        mParent->mChildren.Remove(this);
    else if (!OwnObject().IsDormant())
        World::Get().roots.Remove(&OwnObject());
    mParent = nullptr;
}

void Transform::NoteTreeChange() const {
    if (mWatched || (mParent && mParent->mWatched))
        ++sWatchedTreeChanges;
}

void Transform::RestoreWorldPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Runs after Link, so these setters convert through the new parent. The rotation has to be in
    // place before the scale is measured, because WorldScale measures along the rotated axes.
    Position(position);
    Rotation(rotation);
    const Vector3 old = mLocalScale;
    // With a local scale of one, WorldScale gives just what the ancestors contribute. A wanted 3
    // over an inherited 2 then makes a local 1.5; an axis on which the ancestors contribute zero
    // keeps its old local value.
    LocalScale(Vector3::One());
    const Vector3 inherited = WorldScale();
    LocalScale({DivideOr(scale.x, inherited.x, old.x), DivideOr(scale.y, inherited.y, old.y),
                DivideOr(scale.z, inherited.z, old.z)});
}

void Transform::Invalidate() {
    // Once stale, nothing has read this pose since the last change, so nobody can have trusted the count since.
    if (mStale)
        return;
    mStale = true;
    PoseChanges::Note();
}

void Transform::Resolve() const {
    const uint64_t changes = PoseChanges::Count();
    // No pose has been noted as changed since the last check, so the ancestors are unchanged too
    // and the walk up to the root can be skipped.
    if (mCheckedAt == changes)
        return;
    if (mParent) {
        // The parent must be current before its version is compared, since a change further up
        // arrives here only as a new version of the parent. If the grandparent moves, the parent
        // sees the mismatch, rebuilds and raises its own version, and that makes this one rebuild.
        mParent->Resolve();
        mStale |= mParent->mPoseVersion != mParentPoseVersion;
    }
    if (mStale) {
        mLocalToWorld = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
        mWorldRotation = mLocalRotation;
        if (mParent) {
            mLocalToWorld = mParent->mLocalToWorld * mLocalToWorld;
            mWorldRotation = mParent->mWorldRotation * mLocalRotation;
            mParentPoseVersion = mParent->mPoseVersion;
        }
        mStale = false;
        // Goes up only on a rebuild, so children of an unchanged transform keep their matrices
        // even when poses elsewhere have changed.
        ++mPoseVersion;
    }
    // Stores the count read at the start, not a fresh one, so a change noted in between would
    // still be checked for next time.
    mCheckedAt = changes;
}

} // namespace Host
