#pragma once

#include "host/animation/AnimationClip.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector3.h"
#include "host/object/LargePages.h"

#include <array>
#include <memory>

namespace Host {

class BodyMask;

/// The objects that clips move below one root, and the mixing of clips into their poses. Owned by the component that
/// animates the root; main thread only. Once its clips are bound, a frame allocates nothing.
///
/// A mix is `BeginMix`, then for each layer from the lowest up some `Add`s and `EndLayer`, then `EndMix`.
class alignas(64) Rig {
public:
    explicit Rig(Transform& root) : mRoot(root) {}
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;
    ~Rig();

    /// Poses the objects by one clip alone, and leaves the other channels as they are.
    void Show(const AnimationClip& clip, float timeInClip);

    /// Asks, while the rigs that mix until `EndPrefetchWhileMixing` sample their tracks, for the memory of `next`'s
    /// bones and then of what `PrefetchDuringMix` names, two lines at each track, so that the requests spread over that
    /// work instead of queueing behind one another. `next`, which may be null, keeps its lists meanwhile; they should
    /// be in the caches by then. Changes nothing.
    UE_NO_HOOK static void PrefetchWhileMixing(const Rig* next);
    /// Asks for what is left, and ends that.
    UE_NO_HOOK static void EndPrefetchWhileMixing();
    /// Adds memory to what is asked for during the mix. What does not fit is asked for at once.
    UE_NO_HOOK static void PrefetchDuringMix(const void* memory, size_t bytes);
    /// Adds the rig's own lists to that.
    void PrefetchListsDuringMix() const;
    /// Asks for what a mix reads of the rig itself, which may be null. Reads nothing.
    UE_NO_HOOK static void PrefetchObject(const Rig* rig);
    /// Asks, during the mixes that follow in this pass, for what binding clips to `rig` will read of its tree (each
    /// object's own fields, list of children and name), a node or two at each track that a mix samples and several
    /// trees at once, so that a crowd that binds in one frame does not wait for each of its bones in turn. Reads the
    /// rig's first line. Changes nothing.
    UE_NO_HOOK static void PrefetchTreeDuringMixes(const Rig& rig);
    /// Forgets what is left of those walks. Call it before objects may be given back, at the end of a pass.
    UE_NO_HOOK static void EndTreePrefetches();

    void BeginMix();
    /// The weights within a layer add up to at most 1; the rest comes from the layers below.
    void Add(const AnimationClip& clip, float timeInClip, float weight);
    /// `mask` may be null.
    void EndLayer(float weight, const BodyMask* mask);
    /// Writes the mixed channels. One that is no longer moved by any clip goes back to its rest value.
    void EndMix();

    /// Looks the objects of clips and masks up again. Rest values are kept.
    void Rebind();
    /// Finds the objects that `clip` moves ahead of its first mix, unless it has done so since it was made or looked
    /// them up again; a mix does it for each clip that it adds, if this has not. What the tree holds at the first mix
    /// is what binds, rest values included: one that the tree may no longer match then, or that did not find every
    /// track's object at its exact path, is looked up again there, and the rest values of the bones that it found are
    /// taken again if the local pose of any may have changed since.
    void Bind(const AnimationClip& clip);

    /// What binding a list of tracks needs of their paths alone, shared by the rigs that bind it.
    struct PathPlan;

    // A rig and the lists that a mix reads lie on large pages: see `LargePages`.
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* rig, size_t bytes) { LargePages::Give(rig, bytes); }

private:
    static constexpr int kChannelCount = 3;
    static constexpr int kNone = -1;
    static constexpr size_t kNoChannel = ~size_t(0);

    /// One kind of value of one object, once a clip has named it. A mix walks only these, in order, and what it reads
    /// of each takes 25 bytes: this and its `ChannelFlags`.
    struct Channel {
        /// What the object had when a clip first named it.
        Vector4 rest;
        /// The object, or null once that is gone; good while `mCheckedLosses` equals `Transform::WatchedLosses()`.
        Transform* target = nullptr;
    };
    /// A byte: the `PoseChannel` and whether the last mix and the one before moved the channel.
    class ChannelFlags {
    public:
        explicit ChannelFlags(PoseChannel kind) : mBits(static_cast<uint8_t>(kind)) {}
        PoseChannel Kind() const { return static_cast<PoseChannel>(mBits & kKind); }
        bool MovedNowOrBefore() const { return (mBits & (kMoved | kMovedBefore)) != 0; }
        void NoteMoved() { mBits |= kMoved; }
        /// What the mix that ended moved is now the one before.
        void BeginMix() { mBits = static_cast<uint8_t>((mBits & kKind) | (mBits & kMoved) << 1); }

    private:
        static constexpr uint8_t kKind = 3;
        static constexpr uint8_t kMoved = 4;
        static constexpr uint8_t kMovedBefore = 8;

        uint8_t mBits;
    };
    /// What a mix works with for each channel, in the channels' order. It lasts from `BeginMix` to `EndMix` only, so
    /// the rigs take turns with one list, which stays in the caches, and each rig keeps only its channels.
    struct MixValue {
        Vector4 mixed;
        /// The weighted values of the current layer, and the sum of their weights.
        Vector4 layerSum;
        float layerWeight = 0;
    };
    using MixValues = std::vector<MixValue>;
    /// The lists that no mix is using. A rig that is mixing holds one, so that a mix that starts during another (from
    /// a callback) takes another list.
    static std::vector<std::unique_ptr<MixValues>>& SpareMixes();

    /// What a frame does not need of each object, in the order of `mTargets`.
    struct BoneRecord {
        Handle<Transform> transform;
        /// The index of the channel of each kind, or `kNone`.
        std::array<int, kChannelCount> channels = {kNone, kNone, kNone};
        /// What the object had when a clip first named it.
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;

        void TakeRest(const Transform& bone);
        /// The rest value of a kind, as a channel keeps it.
        Vector4 Rest(PoseChannel kind) const;
    };
    /// For each mask that has been asked about, by its instance id, whether it covers the bone.
    using Coverage = std::vector<std::pair<int, bool>>;

    /// For each track of a clip, the index of its bone and of its channel. Rigs that give a clip's tracks the same
    /// indices, as the rigs of one skeleton do, share one copy.
    struct TrackIndices {
        std::vector<int> bones;
        std::vector<int> channels;
        bool operator==(const TrackIndices&) const = default;
    };
    struct Binding {
        std::weak_ptr<const List<PoseTrack>> tracks;
        std::shared_ptr<const TrackIndices> indices;
        /// Made by `Bind` and not yet mixed: `Transform::WatchedTreeChanges()` then.
        uint64_t aheadAt = kNotAhead;
        /// Every track's object was found at its exact path.
        bool exact = false;
    };
    static constexpr uint64_t kNotAhead = ~uint64_t(0);

    /// `ahead` of the first mix, as `Bind`.
    const TrackIndices& BindingOf(const AnimationClip& clip, bool ahead = false);
    const TrackIndices* KnownBinding(const AnimationClip::TrackList& tracks);
    void MakeRoomForTracks(size_t trackCount);
    const TrackIndices& FindTracks(const List<PoseTrack>& tracks, const PathPlan& plan, bool ahead, bool& exact);
    void TakeNewRests(size_t firstNew);
    void AdoptNewBones(size_t firstNew);
    const TrackIndices& Remember(const AnimationClip::TrackList& tracks, PathPlan& plan, const TrackIndices& indices,
                                 bool ahead, bool exact);
    /// Before the first mix after `Bind`: looks every object up again when a binding made ahead may no longer hold.
    void SettleBindingsAhead();
    /// Takes the rest values of the bones found ahead again if any bone's local pose may have changed since.
    void SettleRestsTakenAhead();
    /// Lets go of what the channels made ahead hold.
    void ReleaseHeld();
    /// Watches the root and every object between it and the bones, so that their changes count.
    void WatchPathsOf(const std::vector<int>& bones);
    /// `ahead` of the first mix, as `Bind`.
    int BoneAt(Transform& transform, bool ahead);
    int ChannelOf(int bone, PoseChannel kind, bool ahead);
    bool IsCovered(int bone, const BodyMask& mask);
    /// Takes the objects from the handles again when a watched transform was destroyed since the last time.
    void RefreshTargets();
    /// The next few lines of what `PrefetchWhileMixing` asks for.
    UE_NO_HOOK static void PrefetchAheadStep();
    UE_NO_HOOK static void PrefetchAheadLine();

    struct Lines {
        const char* next;
        const char* end;
    };
    static constexpr size_t kMostLines = 8;

    static inline const Rig* sAhead = nullptr;
    static inline size_t sAheadAsked = 0;
    static inline std::array<Lines, kMostLines> sLines;
    static inline size_t sLineCount = 0;

    // What a frame reads comes first, in the lines that `PrefetchObject` asks for.
    Transform& mRoot;
    /// Between `BeginMix` and `EndMix`; then it goes back to the spare lists that all rigs share.
    std::unique_ptr<MixValues> mMix;
    std::vector<Channel, LargePageAllocator<Channel>> mChannels;
    /// In the order of `mChannels`.
    std::vector<ChannelFlags, LargePageAllocator<ChannelFlags>> mChannelFlags;
    /// The binding that was looked up last, when it is not gone; a mix of one clip finds it without reading
    /// `mBindings`.
    std::weak_ptr<const List<PoseTrack>> mLastTracks;
    const TrackIndices* mLastIndices = nullptr;
    /// Some binding was made ahead of its first mix, and is still to be settled.
    bool mBoundAhead = false;
    uint64_t mCheckedLosses = ~uint64_t(0);

    /// The bone of each channel, in the order of `mChannels`.
    std::vector<int> mChannelBones;
    /// For each bone, its object, or null once that is gone; good while `mCheckedLosses` equals
    /// `Transform::WatchedLosses()`. Every bone's transform is watched.
    std::vector<Transform*> mTargets;
    /// On large pages too, though a frame does not read it: a list this large, made on the heap while a crowd is made,
    /// would each time have the heap gather up its free small pieces.
    std::vector<BoneRecord, LargePageAllocator<BoneRecord>> mBoneRecords;
    /// In the order of `mBoneRecords`, once a mask has been asked about: most rigs are never masked.
    std::vector<Coverage> mCoverage;
    std::vector<Binding> mBindings;
    /// The first of the bones whose rest values were taken ahead of the next mix, or `kNone`.
    int mHeldFrom = kNone;
    /// The first of the channels made ahead of the next mix, or `kNoChannel`: each holds its object
    /// (`Transform::HoldRest`) since `Transform::HeldRestChanges()` read `mHeldAt`, and every bone from `mHeldFrom`
    /// on has one of them.
    size_t mHeldChannelsFrom = kNoChannel;
    uint64_t mHeldAt = 0;
};

} // namespace Host
