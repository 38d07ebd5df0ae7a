#include "host/animation/Rig.h"

#include "host/animation/BodyMask.h"
#include "host/animation/PoseDriver.h"
#include "host/object/Scene.h"

namespace Host {

namespace {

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

/// A clip may have been made for a skeleton that hangs deeper or higher than this one, so the last name will do.
/// A path that extends one found before is looked up below that one's object first: what is found there is what a
/// search from the root would find first.
Handle<Transform> FindTarget(const Transform& root, std::string_view path, Rig::FoundPaths& found) {
    const size_t slash = path.rfind('/');
    Handle<Transform> exact;
    if (slash != std::string_view::npos) {
        if (const auto parent = found.find(path.substr(0, slash)); parent != found.end())
            exact = parent->second->Find(path.substr(slash + 1));
    }
    if (!exact)
        exact = root.Find(path);
    if (exact) {
        found.emplace(path, exact.Get());
        return exact;
    }
    return FindBelow(root, path.substr(slash + 1));
}

Vector4 ReadChannel(const Transform& transform, PoseChannel channel) {
    if (channel == PoseChannel::Rotation) {
        const Quaternion rotation = transform.LocalRotation();
        return {rotation.x, rotation.y, rotation.z, rotation.w};
    }
    const Vector3 value = channel == PoseChannel::Position ? transform.LocalPosition() : transform.LocalScale();
    return {value.x, value.y, value.z, 0};
}

void WriteChannel(Transform& transform, PoseChannel channel, const Vector4& value) {
    switch (channel) {
    case PoseChannel::Position: transform.LocalPosition({value.x, value.y, value.z}); break;
    case PoseChannel::Rotation: transform.LocalRotation({value.x, value.y, value.z, value.w}); break;
    case PoseChannel::Scale: transform.LocalScale({value.x, value.y, value.z}); break;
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
    const std::vector<int>& bones = BindingOf(clip).bones;
    for (size_t i = 0; i < bones.size(); ++i) {
        const PoseTrack& track = (*clip.Tracks())[i];
        if (Transform* transform = bones[i] == kNone ? nullptr : mBones[bones[i]].transform.Get())
            WriteChannel(*transform, track.channel, track.Evaluate(timeInClip));
    }
}

void Rig::PrefetchLists() const {
    constexpr int kLine = 64;
    const auto ask = [](const auto& list) {
        const auto* bytes = reinterpret_cast<const char*>(list.data());
        for (size_t offset = 0; offset < list.size() * sizeof(list[0]); offset += kLine)
            __builtin_prefetch(bytes + offset);
    };
    ask(mBones);
    ask(mChannels);
}

void Rig::PrefetchBones() const {
    // Each object is written through its handle. What it last gave may be gone, but asking for memory is harmless.
    for (const Bone& bone : mBones) {
        __builtin_prefetch(bone.transform.Identity());
        if (bone.seenPose)
            Transform::PrefetchPose(bone.seenPose);
    }
}

void Rig::BeginMix() {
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
        Channel& channel = mChannels[index];
        mix[index] = {channel.rest, {}, 0};
        channel.movedBefore = std::exchange(channel.moved, false);
    }
}

void Rig::Add(const AnimationClip& clip, float timeInClip, float weight) {
    const std::vector<int>& channels = BindingOf(clip).channels;
    // Binding a clip for the first time may have named new channels.
    for (size_t index = mMix->size(); index < mChannels.size(); ++index)
        mMix->push_back({mChannels[index].rest, {}, 0});
    for (size_t i = 0; i < channels.size(); ++i) {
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
        Channel& channel = mChannels[index];
        const Vector4 average = std::exchange(mix.layerSum, {}) / mix.layerWeight;
        const float share = std::min(std::exchange(mix.layerWeight, 0.0f), 1.0f) * weight;
        if (mask && !IsCovered(channel.bone, *mask))
            continue;
        channel.moved = true;
        if (channel.kind == PoseChannel::Rotation) {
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
    for (Bone& bone : mBones) {
        Transform* transform = bone.transform.Get();
        bone.seenPose = transform ? transform->PoseMemory() : nullptr;
        for (int index = 0; transform && index < kChannelCount; ++index) {
            if (bone.channels[index] == kNone)
                continue;
            const Channel& channel = mChannels[bone.channels[index]];
            if (channel.moved || channel.movedBefore)
                WriteChannel(*transform, channel.kind, (*mix)[bone.channels[index]].mixed);
        }
    }
    SpareMixes().push_back(std::move(mix));
}

void Rig::Rebind() {
    mBindings.clear();
    std::vector<int> boneAfter(mBones.size(), kNone);
    size_t kept = 0;
    for (size_t bone = 0; bone < mBones.size(); ++bone) {
        if (!mBones[bone].transform)
            continue;
        boneAfter[bone] = static_cast<int>(kept);
        mBones[kept] = std::move(mBones[bone]);
        mBoneRecords[kept] = std::move(mBoneRecords[bone]);
        mBoneRecords[kept].covered.clear();
        ++kept;
    }
    mBones.resize(kept);
    mBoneRecords.resize(kept);
    std::erase_if(mChannels, [&](const Channel& channel) { return boneAfter[channel.bone] == kNone; });
    for (Bone& bone : mBones)
        bone.channels = {kNone, kNone, kNone};
    for (size_t index = 0; index < mChannels.size(); ++index) {
        Channel& channel = mChannels[index];
        channel.bone = boneAfter[channel.bone];
        mBones[channel.bone].channels[static_cast<int>(channel.kind)] = static_cast<int>(index);
    }
}

const Rig::Binding& Rig::BindingOf(const AnimationClip& clip) {
    const AnimationClip::TrackList& tracks = clip.Tracks();
    for (const Binding& binding : mBindings) {
        if (!binding.tracks.owner_before(tracks) && !tracks.owner_before(binding.tracks))
            return binding;
    }
    std::erase_if(mBindings, [](const Binding& binding) { return binding.tracks.expired(); });
    Binding& binding = mBindings.emplace_back(Binding{tracks, {}, {}});
    // Each track may name a new object and channel.
    const size_t trackCount = tracks->Count();
    binding.bones.reserve(trackCount);
    binding.channels.reserve(trackCount);
    mBones.reserve(mBones.size() + trackCount);
    mBoneRecords.reserve(mBoneRecords.size() + trackCount);
    mChannels.reserve(mChannels.size() + trackCount);
    FoundPaths found;
    found.reserve(trackCount);
    for (const PoseTrack& track : *tracks) {
        const int bone = BoneAt(track.path, found);
        binding.bones.push_back(bone);
        binding.channels.push_back(bone == kNone ? kNone : ChannelOf(bone, track.channel));
    }
    return binding;
}

int Rig::BoneAt(const std::string& path, FoundPaths& found) {
    const Handle<Transform> transform = FindTarget(mRoot, path, found);
    if (!transform)
        return kNone;
    const auto known = std::ranges::find_if(mBones, [&](const Bone& bone) { return bone.transform == transform; });
    if (known != mBones.end())
        return static_cast<int>(known - mBones.begin());

    mBones.emplace_back().transform = transform;
    BoneRecord& record = mBoneRecords.emplace_back();
    for (int index = 0; index < kChannelCount; ++index)
        record.rest[index] = ReadChannel(*transform, static_cast<PoseChannel>(index));
    return static_cast<int>(mBones.size()) - 1;
}

int Rig::ChannelOf(int bone, PoseChannel kind) {
    int& index = mBones[bone].channels[static_cast<int>(kind)];
    if (index == kNone) {
        index = static_cast<int>(mChannels.size());
        Channel& channel = mChannels.emplace_back();
        channel.bone = bone;
        channel.kind = kind;
        channel.rest = mBoneRecords[bone].rest[static_cast<int>(kind)];
    }
    return index;
}

bool Rig::IsCovered(int bone, const BodyMask& mask) {
    std::vector<std::pair<int, bool>>& covered = mBoneRecords[bone].covered;
    for (const auto& [maskId, answer] : covered) {
        if (maskId == mask.InstanceId())
            return answer;
    }
    const Handle<Transform>& transform = mBones[bone].transform;
    return covered.emplace_back(mask.InstanceId(), transform && mask.Covers(*transform, mRoot)).second;
}

} // namespace Host
