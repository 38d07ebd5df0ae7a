#include "host/animation/Rig.h"

#include "host/animation/BodyMask.h"
#include "host/animation/PoseDriver.h"
#include "host/object/Scene.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>

namespace Host {

namespace {

constexpr size_t kLineBytes = 64;
/// What `PrefetchWhileMixing` asks for at each track: the next rig's bones, its lists and its machine's layers come to
/// about two lines for each track of this one.
constexpr int kLinesPerTrack = 2;
/// And the stages of the walks over trees about to bind: a node takes two, so a chain of 40 bones takes 80 tracks.
constexpr size_t kTreeStagesPerTrack = 4;

/// Depth first. What has an animation component of its own, such as a weapon in a hand, is another's rig.
Transform* FindBelow(const Transform& parent, std::string_view name) {
    for (Transform* child : parent.ChildPointers()) {
        if (child->GetComponent<PoseDriver>())
            continue;
        if (child->Name() == name)
            return child;
        if (Transform* found = FindBelow(*child, name))
            return found;
    }
    return nullptr;
}

/// The walks of `Rig::PrefetchTreeDuringMixes`, over the trees of rigs about to bind: a ring of nodes, each due for
/// one of two stages. A node's own lines are asked for when it joins; its first stage asks for its list of children
/// and its name, the second for its children, which join. Each stage reads only what an earlier one asked for, and
/// several trees take turns, so that their requests overlap. Main thread only, and only within one pass.
class TreeWalks {
public:
    void Start(const Transform& root) {
        mTree = (mTree + 1) % kMostTrees;
        mNodesLeft[mTree] = kMostNodesPerTree;
        Join(root, mTree);
    }

    bool Walking() const { return mCount > 0; }

    /// One track further: up to `most` stages of nodes whose memory has had the time of `kTracksPerStage` tracks to
    /// arrive.
    void Steps(size_t most) {
        ++mTracks;
        for (size_t done = 0; done < most && mCount > 0 && mRing[mHead].due <= mTracks; ++done)
            Step();
    }

private:
    void Step() {
        const Node node = mRing[mHead];
        mHead = (mHead + 1) % kMostNodes;
        --mCount;
        const List<Transform*>& children = node.transform->ChildPointers();
        if (!node.childrenNext) {
            const auto* list = reinterpret_cast<const char*>(children.data());
            const size_t bytes = std::min(children.size() * sizeof(Transform*), kMostListLines * kLineBytes);
            for (size_t offset = 0; offset < bytes; offset += kLineBytes)
                __builtin_prefetch(list + offset);
            // The name lies in the object's first bytes.
            const HostObject* object = node.transform->ObjectPointer();
            for (size_t offset = 0; object && offset < sizeof(HostObject); offset += kLineBytes)
                __builtin_prefetch(reinterpret_cast<const char*>(object) + offset);
            Push({node.transform, mTracks + kTracksPerStage, node.tree, true});
            return;
        }
        for (const Transform* child : children) {
            if (mNodesLeft[node.tree] <= 0)
                break;
            Join(*child, node.tree);
        }
    }

public:
    void Clear() {
        mHead = 0;
        mCount = 0;
    }

private:
    struct Node {
        const Transform* transform;
        /// The count of tracks from which its next stage may be taken.
        uint32_t due;
        uint16_t tree;
        bool childrenNext;
    };

    /// What a stage asks for is read by the next one so many tracks later, a time that should cover a wait for
    /// memory. Trees take turns meanwhile.
    static constexpr uint32_t kTracksPerStage = 4;

    /// Nodes waiting; a walk that gets further ahead than this asks for no more.
    static constexpr size_t kMostNodes = 512;
    /// A tree is asked for up to this many nodes, a skeleton with what hangs from it.
    static constexpr int kMostNodesPerTree = 256;
    static constexpr uint16_t kMostTrees = 64;
    /// Lines asked for of a list of children: a node with more children than fit is rare.
    static constexpr size_t kMostListLines = 2;

    void Join(const Transform& transform, uint16_t tree) {
        if (mCount == kMostNodes)
            return;
        --mNodesLeft[tree];
        Transform::PrefetchLookup(&transform);
        Push({&transform, mTracks + kTracksPerStage, tree, false});
    }

    void Push(const Node& node) {
        if (mCount == kMostNodes)
            return;
        mRing[(mHead + mCount) % kMostNodes] = node;
        ++mCount;
    }

    std::array<Node, kMostNodes> mRing;
    size_t mHead = 0;
    size_t mCount = 0;
    std::array<int, kMostTrees> mNodesLeft = {};
    uint16_t mTree = 0;
    uint32_t mTracks = 0;
};

TreeWalks gTreeWalks;

[[gnu::noinline]] void WalkTreesOneTrack() {
    gTreeWalks.Steps(kTreeStagesPerTrack);
}

} // namespace

/// What binding a list of tracks needs of their paths alone, worked out once for the list and shared by every rig
/// that binds it. Each distinct path has a number; a path that extends an earlier track's path by one name is looked
/// up below that one's object first.
struct Rig::PathPlan {
    struct Step {
        int path;
        /// The number of the path without its last name, when an earlier track has that path; else `kNoPath`.
        int parent;
        /// The last name of the path.
        std::string_view name;
        /// Whether an earlier track has the same path, and so the same object.
        bool repeat = false;
    };

    static constexpr int kNoPath = -1;

    explicit PathPlan(const List<PoseTrack>& tracks) {
        std::unordered_map<std::string_view, int> numbers;
        numbers.reserve(tracks.size());
        for (const PoseTrack& track : tracks) {
            const std::string_view path = track.path;
            const size_t slash = path.rfind('/');
            Step& step = steps.emplace_back(Step{kNoPath, kNoPath, path.substr(slash + 1)});
            if (slash != std::string_view::npos) {
                if (const auto parent = numbers.find(path.substr(0, slash)); parent != numbers.end())
                    step.parent = parent->second;
            }
            const auto [number, added] = numbers.emplace(path, static_cast<int>(numbers.size()));
            step.path = number->second;
            step.repeat = !added;
        }
        pathCount = static_cast<int>(numbers.size());
    }

    /// One for each track; the names point into the tracks' paths.
    std::vector<Step> steps;
    int pathCount = 0;
    /// The indices that the first rig to bind the tracks gave them, for the rigs that give the same to share.
    std::shared_ptr<const TrackIndices> common;
};

namespace {

/// By the address of the track list; an entry whose list is gone, or is another at the same address, is made again.
/// Main thread only.
Rig::PathPlan& PlanOf(const AnimationClip::TrackList& tracks) {
    struct Entry {
        std::weak_ptr<const List<PoseTrack>> tracks;
        std::unique_ptr<Rig::PathPlan> plan;
    };
    // Never destroyed: rigs may outlive static destruction.
    static auto* const plans = new std::unordered_map<const List<PoseTrack>*, Entry>;
    static size_t countAfterPurge = 0;
    Entry& entry = (*plans)[tracks.get()];
    if (!entry.plan || entry.tracks.owner_before(tracks) || tracks.owner_before(entry.tracks)) {
        entry = {tracks, std::make_unique<Rig::PathPlan>(*tracks)};
        if (plans->size() > 2 * countAfterPurge + 16) {
            std::erase_if(*plans, [](const auto& pair) { return pair.second.tracks.expired(); });
            countAfterPurge = plans->size();
        }
        return *(*plans)[tracks.get()].plan;
    }
    return *entry.plan;
}

/// Bones' names are short. A byte at a time reads only the name's own bytes, where the library's compare reads a whole
/// vector's width past them, into the scene object's next line, which a binding reads of no other bone.
/// (Written as a sum of differences, which the compiler does not make into a call of the library's.)
bool SameName(const std::string& name, std::string_view wanted) {
    if (name.size() != wanted.size())
        return false;
    unsigned differ = 0;
#pragma clang loop vectorize(disable) interleave(disable)
    for (size_t index = 0; index < wanted.size(); ++index)
        differ |= static_cast<unsigned char>(name[index]) ^ static_cast<unsigned char>(wanted[index]);
    return differ == 0;
}

/// What `Transform::FindPointer` finds for a name without a "/", without looking for one.
Transform* ChildNamed(const Transform& parent, std::string_view name) {
    if (name.empty())
        return const_cast<Transform*>(&parent);
    for (Transform* child : parent.ChildPointers()) {
        if (SameName(child->Name(), name))
            return child;
    }
    return nullptr;
}

/// What one binding found for each path of a plan: the object at exactly that path, and the one taken for it, which
/// may lie elsewhere. Reused by every binding, so that binding allocates nothing for it. Main thread only.
struct PathsFound {
    std::vector<Transform*> exact;
    std::vector<Transform*> taken;
};

PathsFound& Found(const Rig::PathPlan& plan) {
    // Never destroyed: rigs may outlive static destruction.
    static auto* const found = new PathsFound;
    found->exact.assign(plan.pathCount, nullptr);
    found->taken.resize(plan.pathCount);
    return *found;
}

/// A clip may have been made for a skeleton that hangs deeper or higher than this one, so the last name will do.
/// What is found below the object found exactly for the path's parent is what a search from the root would find
/// first. A path that an earlier track had takes the same object: finding objects runs no callback, so nothing
/// changed meanwhile.
Transform* FindTarget(const Transform& root, const std::string& path, const Rig::PathPlan::Step& step,
                      PathsFound& found) {
    if (step.repeat)
        return found.taken[step.path];
    Transform* exact = nullptr;
    if (step.parent != Rig::PathPlan::kNoPath && found.exact[step.parent])
        exact = ChildNamed(*found.exact[step.parent], step.name);
    if (!exact)
        exact = root.FindPointer(path);
    found.exact[step.path] = exact;
    return found.taken[step.path] = exact ? exact : FindBelow(root, step.name);
}

/// Asks for the lines of `count` items from `items` on, to be written. Changes nothing.
template <class T>
void PrefetchForWriting(const T* items, size_t count) {
    const auto begin = reinterpret_cast<uintptr_t>(items) & ~(kLineBytes - 1);
    const auto end = reinterpret_cast<uintptr_t>(items + count);
    for (uintptr_t line = begin; line < end; line += kLineBytes)
        __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
}

void WriteChannel(Transform& transform, PoseChannel channel, const Vector4& value) {
    switch (channel) {
    case PoseChannel::Position: transform.AnimateLocalPosition({value.x, value.y, value.z}); break;
    case PoseChannel::Rotation: transform.AnimateLocalRotation({value.x, value.y, value.z, value.w}); break;
    case PoseChannel::Scale: transform.AnimateLocalScale({value.x, value.y, value.z}); break;
    }
}

/// A quaternion and its negation are one rotation; only the nearer of the two may be added to a sum.
Vector4 AlignedWith(const Vector4& rotation, const Vector4& sum) {
    return Vector4::Dot(rotation, sum) < 0 ? rotation * -1.0f : rotation;
}

} // namespace

std::vector<std::unique_ptr<Rig::MixValues>>& Rig::SpareMixes() {
    // Never destroyed: rigs may outlive static destruction.
    static auto* const spare = new std::vector<std::unique_ptr<MixValues>>;
    return *spare;
}

void Rig::Show(const AnimationClip& clip, float timeInClip) {
    if (mBoundAhead) [[unlikely]]
        SettleBindingsAhead();
    const std::vector<int>& bones = BindingOf(clip).bones;
    RefreshTargets();
    for (size_t i = 0; i < bones.size(); ++i) {
        PrefetchAheadStep();
        const PoseTrack& track = (*clip.Tracks())[i];
        if (Transform* transform = bones[i] == kNone ? nullptr : mTargets[bones[i]]) {
            WriteChannel(*transform, track.channel, track.Evaluate(timeInClip));
            // Writing a pose may log, and a log line may run anything.
            RefreshTargets();
        }
    }
}

void Rig::PrefetchWhileMixing(const Rig* next) {
    sAhead = next;
    sAheadAsked = 0;
    sLineCount = 0;
}

void Rig::EndPrefetchWhileMixing() {
    while (sAhead || sLineCount > 0)
        PrefetchAheadLine();
}

void Rig::PrefetchDuringMix(const void* memory, size_t bytes) {
    if (!memory || bytes == 0)
        return;
    // From the start of the first line, so that the last is asked for too.
    const auto* end = static_cast<const char*>(memory) + bytes;
    const auto* begin = static_cast<const char*>(memory) - reinterpret_cast<uintptr_t>(memory) % kLineBytes;
    if (sLineCount == kMostLines) {
        for (const char* line = begin; line < end; line += kLineBytes)
            __builtin_prefetch(line);
        return;
    }
    sLines[sLineCount++] = {begin, end};
}

void Rig::PrefetchObject(const Rig* rig) {
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winvalid-offsetof"
    constexpr size_t kReadBytes = offsetof(Rig, mCheckedLosses) + sizeof(mCheckedLosses);
#pragma clang diagnostic pop
    const auto begin = reinterpret_cast<uintptr_t>(rig);
    for (uintptr_t line = begin & ~(kLineBytes - 1); rig && line < begin + kReadBytes; line += kLineBytes)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

void Rig::PrefetchListsDuringMix() const {
    PrefetchDuringMix(mChannels.data(), mChannels.size() * sizeof(mChannels[0]));
    PrefetchDuringMix(mChannelFlags.data(), mChannelFlags.size() * sizeof(mChannelFlags[0]));
}

void Rig::PrefetchAheadStep() {
    for (int line = 0; line < kLinesPerTrack; ++line)
        PrefetchAheadLine();
    // Out of line: a frame whose rigs are all bound should not pay for the walk's registers at every track.
    if (gTreeWalks.Walking()) [[unlikely]]
        WalkTreesOneTrack();
}

void Rig::PrefetchTreeDuringMixes(const Rig& rig) {
    gTreeWalks.Start(rig.mRoot);
}

void Rig::EndTreePrefetches() {
    gTreeWalks.Clear();
}

void Rig::PrefetchAheadLine() {
    if (sAhead) {
        if (sAheadAsked < sAhead->mChannels.size()) {
            // A bone may be gone since the targets were last refreshed, but asking for memory is harmless.
            if (const Transform* target = sAhead->mChannels[sAheadAsked++].target)
                Transform::PrefetchPose(target);
            return;
        }
        sAhead = nullptr;
    }
    if (sLineCount > 0) {
        Lines& lines = sLines[sLineCount - 1];
        __builtin_prefetch(lines.next);
        lines.next += kLineBytes;
        if (lines.next >= lines.end)
            --sLineCount;
    }
}

void Rig::BeginMix() {
    if (mBoundAhead) [[unlikely]]
        SettleBindingsAhead();
    // A mix that an exception cut short left its list here.
    if (!mMix) {
        auto& spare = SpareMixes();
        if (spare.empty()) {
            mMix = std::make_unique<MixValues>();
        } else {
            mMix = std::move(spare.back());
            spare.pop_back();
        }
    }
    MixValues& mix = *mMix;
    mix.resize(mChannels.size());
    for (size_t index = 0; index < mChannels.size(); ++index) {
        mix[index] = {mChannels[index].rest, {}, 0};
        mChannelFlags[index].BeginMix();
    }
}

void Rig::Add(const AnimationClip& clip, float timeInClip, float weight) {
    const std::vector<int>& channels = BindingOf(clip).channels;
    // Binding a clip for the first time may have named new channels.
    for (size_t index = mMix->size(); index < mChannels.size(); ++index)
        mMix->push_back({mChannels[index].rest, {}, 0});
    for (size_t i = 0; i < channels.size(); ++i) {
        PrefetchAheadStep();
        if (channels[i] == kNone)
            continue;
        const PoseTrack& track = (*clip.Tracks())[i];
        MixValue& mix = (*mMix)[channels[i]];
        Vector4 value = track.Evaluate(timeInClip);
        if (track.channel == PoseChannel::Rotation)
            value = AlignedWith(value, mix.layerSum);
        mix.layerSum += value * weight;
        mix.layerWeight += weight;
    }
}

void Rig::EndLayer(float weight, const BodyMask* mask) {
    MixValues& mixes = *mMix;
    for (size_t index = 0; index < mChannels.size(); ++index) {
        MixValue& mix = mixes[index];
        if (mix.layerWeight <= 0)
            continue;
        const Vector4 average = std::exchange(mix.layerSum, {}) / mix.layerWeight;
        const float share = std::min(std::exchange(mix.layerWeight, 0.0f), 1.0f) * weight;
        if (mask && !IsCovered(mChannelBones[index], *mask))
            continue;
        ChannelFlags& flags = mChannelFlags[index];
        flags.NoteMoved();
        if (flags.Kind() == PoseChannel::Rotation) {
            const Vector4 rotation = AlignedWith(average.Normalized(), mix.mixed);
            mix.mixed = (mix.mixed * (1 - share) + rotation * share).Normalized();
        } else {
            mix.mixed = mix.mixed * (1 - share) + average * share;
        }
    }
}

void Rig::EndMix() {
    // Writing a pose may log, and a log line may run anything: a mix that starts meanwhile takes another list.
    std::unique_ptr<MixValues> mix = std::move(mMix);
    RefreshTargets();
    for (size_t index = 0; index < mChannels.size(); ++index) {
        const ChannelFlags flags = mChannelFlags[index];
        Transform* transform = mChannels[index].target;
        if (!transform || !flags.MovedNowOrBefore())
            continue;
        WriteChannel(*transform, flags.Kind(), (*mix)[index].mixed);
        RefreshTargets();
    }
    SpareMixes().push_back(std::move(mix));
}

void Rig::RefreshTargets() {
    const uint64_t losses = Transform::WatchedLosses();
    if (losses == mCheckedLosses)
        return;
    for (size_t bone = 0; bone < mTargets.size(); ++bone)
        mTargets[bone] = mBoneRecords[bone].transform.Get();
    for (size_t index = 0; index < mChannels.size(); ++index)
        mChannels[index].target = mTargets[mChannelBones[index]];
    mCheckedLosses = losses;
}

void Rig::Rebind() {
    // What was made ahead of the next mix is forgotten, but the rest values taken meanwhile are still to be settled.
    mBindings.clear();
    mLastTracks.reset();
    mLastIndices = nullptr;
    std::vector<int> boneAfter(mBoneRecords.size(), kNone);
    size_t kept = 0;
    const int heldFrom = std::exchange(mHeldFrom, kNone);
    for (size_t bone = 0; bone < mBoneRecords.size(); ++bone) {
        if (static_cast<int>(bone) == heldFrom)
            mHeldFrom = static_cast<int>(kept);
        if (!mBoneRecords[bone].transform)
            continue;
        boneAfter[bone] = static_cast<int>(kept);
        mBoneRecords[kept] = std::move(mBoneRecords[bone]);
        mBoneRecords[kept].channels = {kNone, kNone, kNone};
        ++kept;
    }
    mBoneRecords.resize(kept);
    mCoverage.clear();
    mTargets.resize(kept);
    size_t keptChannels = 0;
    const size_t heldChannelsFrom = std::exchange(mHeldChannelsFrom, kNoChannel);
    for (size_t index = 0; index < mChannels.size(); ++index) {
        if (index == heldChannelsFrom)
            mHeldChannelsFrom = keptChannels;
        const int bone = boneAfter[mChannelBones[index]];
        if (bone == kNone)
            continue;
        mChannels[keptChannels] = mChannels[index];
        mChannelFlags[keptChannels] = mChannelFlags[index];
        mChannelBones[keptChannels] = bone;
        mBoneRecords[bone].channels[static_cast<int>(mChannelFlags[index].Kind())] = static_cast<int>(keptChannels);
        ++keptChannels;
    }
    if (heldChannelsFrom != kNoChannel && mHeldChannelsFrom == kNoChannel)
        mHeldChannelsFrom = keptChannels;
    mChannels.resize(keptChannels);
    mChannelFlags.erase(mChannelFlags.begin() + static_cast<std::ptrdiff_t>(keptChannels), mChannelFlags.end());
    mChannelBones.resize(keptChannels);
    mCheckedLosses = ~Transform::WatchedLosses();
    RefreshTargets();
}

const Rig::TrackIndices& Rig::BindingOf(const AnimationClip& clip, bool ahead) {
    const AnimationClip::TrackList& tracks = clip.Tracks();
    if (const TrackIndices* known = KnownBinding(tracks))
        return *known;
    std::erase_if(mBindings, [](const Binding& binding) { return binding.tracks.expired(); });
    // Each track may name a new object and channel. Finding objects runs no callback, so none can go meanwhile.
    PathPlan& plan = PlanOf(tracks);
    RefreshTargets();
    MakeRoomForTracks(tracks->Count());
    // The bones that this binding makes get their handles at its end.
    const size_t firstNewBone = mBoneRecords.size();
    const size_t firstNewChannel = mChannels.size();
    bool exact = true;
    const TrackIndices& indices = FindTracks(*tracks, plan, ahead, exact);
    TakeNewRests(firstNewChannel);
    AdoptNewBones(firstNewBone);
    return Remember(tracks, plan, indices, ahead, exact);
}

/// The indices of the binding of `tracks` made before, or null. The one looked up last is found without reading the
/// list of bindings.
const Rig::TrackIndices* Rig::KnownBinding(const AnimationClip::TrackList& tracks) {
    const auto same = [&tracks](const std::weak_ptr<const List<PoseTrack>>& other) {
        return !other.owner_before(tracks) && !tracks.owner_before(other);
    };
    if (mLastIndices && same(mLastTracks))
        return mLastIndices;
    for (const Binding& binding : mBindings) {
        if (same(binding.tracks)) {
            mLastTracks = binding.tracks;
            mLastIndices = binding.indices.get();
            return mLastIndices;
        }
    }
    return nullptr;
}

/// Makes room in the lists for as many new bones and channels as there are tracks.
void Rig::MakeRoomForTracks(size_t trackCount) {
    mTargets.reserve(mTargets.size() + trackCount);
    mBoneRecords.reserve(mBoneRecords.size() + trackCount);
    mChannels.reserve(mChannels.size() + trackCount);
    mChannelFlags.reserve(mChannelFlags.size() + trackCount);
    mChannelBones.reserve(mChannelBones.size() + trackCount);
    // The lists' new entries lie on lines that nothing has touched lately. Asked for now, they arrive while the objects
    // are found, and reading back what was just written of a bone does not wait for its line.
    PrefetchForWriting(mTargets.data() + mTargets.size(), trackCount);
    PrefetchForWriting(mBoneRecords.data() + mBoneRecords.size(), trackCount);
    PrefetchForWriting(mChannels.data() + mChannels.size(), trackCount);
    PrefetchForWriting(mChannelFlags.data() + mChannelFlags.size(), trackCount);
    PrefetchForWriting(mChannelBones.data() + mChannelBones.size(), trackCount);
}

/// Finds the object and channel of each track, adding the bones and channels that are new, and answers their indices.
/// `exact` turns false unless every track found its object at its exact path.
const Rig::TrackIndices& Rig::FindTracks(const List<PoseTrack>& tracks, const PathPlan& plan, bool ahead, bool& exact) {
    // Rigs of one skeleton give the tracks the indices that the first gave them; only a rig that differs keeps a list
    // of its own, so each binding writes its indices into one list that all share.
    static auto* const indices = new TrackIndices;
    const size_t trackCount = tracks.Count();
    indices->bones.resize(trackCount);
    indices->channels.resize(trackCount);
    PathsFound& found = Found(plan);
    for (size_t i = 0; i < trackCount; ++i) {
        const PoseTrack& track = tracks[i];
        Transform* transform = FindTarget(mRoot, track.path, plan.steps[i], found);
        exact = exact && found.exact[plan.steps[i].path];
        const int bone = transform ? BoneAt(*transform, ahead) : kNone;
        indices->bones[i] = bone;
        indices->channels[i] = bone == kNone ? kNone : ChannelOf(bone, track.channel, ahead);
    }
    return *indices;
}

/// Gives the channels from `firstNew` on the rest values of their bones. Read back as each channel is made, a bone's
/// rest values would wait for the writes of its record to reach its line.
void Rig::TakeNewRests(size_t firstNew) {
    for (size_t index = firstNew; index < mChannels.size(); ++index)
        mChannels[index].rest = mBoneRecords[mChannelBones[index]].Rest(mChannelFlags[index].Kind());
}

/// Makes the handles of the bones from `firstNew` on. A handle takes locked instructions, each of which waits for
/// every write before it, and the look-ups of a binding read and write lines that no frame has touched. Made apart,
/// and with their anchors made at once, the handles wait only for lines already asked for.
void Rig::AdoptNewBones(size_t firstNew) {
    static auto* const newBones = new std::vector<Object*>;
    static auto* const anchors = new std::vector<Anchor*>;
    newBones->assign(mTargets.begin() + static_cast<std::ptrdiff_t>(firstNew), mTargets.end());
    anchors->resize(newBones->size());
    Object::AnchorsFor(newBones->data(), newBones->size(), anchors->data());
    for (size_t bone = firstNew; bone < mBoneRecords.size(); ++bone)
        mBoneRecords[bone].transform = Handle<Transform>::Adopt((*anchors)[bone - firstNew]);
}

/// Keeps the binding of `tracks` to `indices`, in the plan's copy where it gives the same, and answers the indices
/// kept.
const Rig::TrackIndices& Rig::Remember(const AnimationClip::TrackList& tracks, PathPlan& plan,
                                       const TrackIndices& indices, bool ahead, bool exact) {
    std::shared_ptr<const TrackIndices> kept = plan.common;
    if (!kept || *kept != indices) {
        kept = std::make_shared<const TrackIndices>(indices);
        if (!plan.common)
            plan.common = kept;
    }
    mLastTracks = tracks;
    mLastIndices = kept.get();
    Binding& made = mBindings.emplace_back(Binding{tracks, std::move(kept), kNotAhead, exact});
    if (ahead) {
        // What would make a look-up find another object now changes `WatchedTreeChanges`: a change below the root or
        // any object on the way to a bone. A track that did not find its object at its path may find one anywhere.
        WatchPathsOf(made.indices->bones);
        made.aheadAt = Transform::WatchedTreeChanges();
        mBoundAhead = true;
    }
    return *made.indices;
}

void Rig::Bind(const AnimationClip& clip) {
    BindingOf(clip, true);
}

void Rig::SettleBindingsAhead() {
    mBoundAhead = false;
    SettleRestsTakenAhead();
    const uint64_t changes = Transform::WatchedTreeChanges();
    for (Binding& binding : mBindings) {
        if (binding.aheadAt == kNotAhead)
            continue;
        if (!binding.exact || binding.aheadAt != changes) {
            Rebind();
            return;
        }
        binding.aheadAt = kNotAhead;
    }
}

void Rig::SettleRestsTakenAhead() {
    if (mHeldChannelsFrom == kNoChannel)
        return;
    const int from = std::exchange(mHeldFrom, kNone);
    RefreshTargets();
    if (from != kNone && Transform::HeldRestChanges() != mHeldAt) {
        // Something set the local pose of some bone since: what the bones have now is what a first mix takes.
        for (size_t bone = from; bone < mBoneRecords.size(); ++bone) {
            if (const Transform* transform = mTargets[bone])
                mBoneRecords[bone].TakeRest(*transform);
        }
        for (size_t index = 0; index < mChannels.size(); ++index) {
            if (mChannelBones[index] >= from)
                mChannels[index].rest = mBoneRecords[mChannelBones[index]].Rest(mChannelFlags[index].Kind());
        }
    }
    ReleaseHeld();
}

void Rig::ReleaseHeld() {
    // Each channel made ahead holds its object once, and a mix reads the channels anyway. Let go, the mix's own writes
    // count only for the rigs that still hold one of its bones.
    for (size_t index = std::exchange(mHeldChannelsFrom, kNoChannel); index < mChannels.size(); ++index) {
        if (const Transform* transform = mChannels[index].target)
            transform->ReleaseRest();
    }
}

Rig::~Rig() {
    if (mHeldChannelsFrom != kNoChannel) {
        RefreshTargets();
        ReleaseHeld();
    }
}

void Rig::WatchPathsOf(const std::vector<int>& bones) {
    mRoot.Watch();
    for (const int bone : bones) {
        const Transform* above = bone == kNone ? nullptr : mTargets[bone]->ParentPointer();
        for (; above && !above->IsWatched(); above = above->ParentPointer())
            above->Watch();
    }
}

void Rig::BoneRecord::TakeRest(const Transform& bone) {
    restPosition = bone.LocalPosition();
    restRotation = bone.LocalRotation();
    restScale = bone.LocalScale();
}

Vector4 Rig::BoneRecord::Rest(PoseChannel kind) const {
    switch (kind) {
    case PoseChannel::Position: return {restPosition.x, restPosition.y, restPosition.z, 0};
    case PoseChannel::Rotation: return {restRotation.x, restRotation.y, restRotation.z, restRotation.w};
    case PoseChannel::Scale: break;
    }
    return {restScale.x, restScale.y, restScale.z, 0};
}

int Rig::BoneAt(Transform& transform, bool ahead) {
    // Every bone is watched, so one that is not is new; that saves a search when a fresh skeleton binds.
    if (transform.IsWatched()) {
        const auto known = std::ranges::find(mTargets, &transform);
        if (known != mTargets.end())
            return static_cast<int>(known - mTargets.begin());
    }

    transform.Watch();
    // Its handle comes once every object of the clip is found; the handle's anchor lies in the object's first line.
    __builtin_prefetch(&transform, 1);
    mTargets.push_back(&transform);
    mBoneRecords.emplace_back().TakeRest(transform);
    const int bone = static_cast<int>(mTargets.size()) - 1;
    // What the first mix would take, unless the bone's local pose changes meanwhile: its channels hold it.
    if (ahead && mHeldFrom == kNone)
        mHeldFrom = bone;
    return bone;
}

int Rig::ChannelOf(int bone, PoseChannel kind, bool ahead) {
    int& index = mBoneRecords[bone].channels[static_cast<int>(kind)];
    if (index == kNone) {
        index = static_cast<int>(mChannels.size());
        // Its rest value comes once the clip's objects are found: see `BindingOf`.
        mChannels.push_back({{}, mTargets[bone]});
        mChannelFlags.emplace_back(kind);
        mChannelBones.push_back(bone);
        if (ahead) {
            mTargets[bone]->HoldRest();
            if (mHeldChannelsFrom == kNoChannel) {
                mHeldChannelsFrom = static_cast<size_t>(index);
                mHeldAt = Transform::HeldRestChanges();
            }
        }
    }
    return index;
}

bool Rig::IsCovered(int bone, const BodyMask& mask) {
    // Bones named since the list was made have none yet.
    if (mCoverage.size() < mBoneRecords.size())
        mCoverage.resize(mBoneRecords.size());
    Coverage& covered = mCoverage[bone];
    for (const auto& [maskId, answer] : covered) {
        if (maskId == mask.InstanceId())
            return answer;
    }
    const Handle<Transform>& transform = mBoneRecords[bone].transform;
    return covered.emplace_back(mask.InstanceId(), transform && mask.Covers(*transform, mRoot)).second;
}

} // namespace Host
