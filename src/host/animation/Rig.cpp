#include "host/animation/Rig.h"

#include "host/animation/BodyMask.h"
#include "host/animation/PoseDriver.h"
#include "host/object/Scene.h"

namespace Host {

namespace {

constexpr int kRotation = static_cast<int>(PoseChannel::Rotation);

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

void Rig::Show(const AnimationClip& clip, float timeInClip) {
    const std::vector<int>& bones = BonesOf(clip);
    for (size_t i = 0; i < bones.size(); ++i) {
        const PoseTrack& track = (*clip.Tracks())[i];
        if (Transform* transform = bones[i] == kNoBone ? nullptr : mBones[bones[i]].transform.Get())
            WriteChannel(*transform, track.channel, track.Evaluate(timeInClip));
    }
}

void Rig::BeginMix() {
    // The objects are written at the end of the mix, each through its handle: their memory is fetched meanwhile.
    constexpr int kLine = 64;
    for (Bone& bone : mBones) {
        __builtin_prefetch(bone.transform.Identity());
        __builtin_prefetch(bone.seen);
        __builtin_prefetch(reinterpret_cast<const char*>(bone.seen) + kLine);
        for (Channel& channel : bone.channels) {
            channel.mixed = channel.rest;
            channel.movedBefore = std::exchange(channel.moved, false);
        }
    }
}

void Rig::Add(const AnimationClip& clip, float timeInClip, float weight) {
    const std::vector<int>& bones = BonesOf(clip);
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i] == kNoBone)
            continue;
        const PoseTrack& track = (*clip.Tracks())[i];
        Channel& channel = mBones[bones[i]].channels[static_cast<int>(track.channel)];
        Vector4 value = track.Evaluate(timeInClip);
        if (track.channel == PoseChannel::Rotation)
            value = AlignedWith(value, channel.layerSum);
        channel.layerSum += value * weight;
        channel.layerWeight += weight;
    }
}

void Rig::EndLayer(float weight, const BodyMask* mask) {
    for (Bone& bone : mBones) {
        for (int index = 0; index < kChannelCount; ++index) {
            Channel& channel = bone.channels[index];
            if (channel.layerWeight <= 0)
                continue;
            const Vector4 average = std::exchange(channel.layerSum, {}) / channel.layerWeight;
            const float share = std::min(std::exchange(channel.layerWeight, 0.0f), 1.0f) * weight;
            if (mask && !IsCovered(bone, *mask))
                continue;
            channel.moved = true;
            if (index == kRotation) {
                const Vector4 rotation = AlignedWith(average.Normalized(), channel.mixed);
                channel.mixed = (channel.mixed * (1 - share) + rotation * share).Normalized();
            } else {
                channel.mixed = channel.mixed * (1 - share) + average * share;
            }
        }
    }
}

void Rig::EndMix() {
    for (Bone& bone : mBones) {
        Transform* transform = bone.transform.Get();
        bone.seen = transform;
        for (int index = 0; transform && index < kChannelCount; ++index) {
            const Channel& channel = bone.channels[index];
            if (channel.moved || channel.movedBefore)
                WriteChannel(*transform, static_cast<PoseChannel>(index), channel.mixed);
        }
    }
}

void Rig::Rebind() {
    mBindings.clear();
    std::erase_if(mBones, [](const Bone& bone) { return !bone.transform; });
    for (Bone& bone : mBones)
        bone.covered.clear();
}

const std::vector<int>& Rig::BonesOf(const AnimationClip& clip) {
    const AnimationClip::TrackList& tracks = clip.Tracks();
    for (const Binding& binding : mBindings) {
        if (!binding.tracks.owner_before(tracks) && !tracks.owner_before(binding.tracks))
            return binding.bones;
    }
    std::erase_if(mBindings, [](const Binding& binding) { return binding.tracks.expired(); });
    Binding& binding = mBindings.emplace_back(Binding{tracks, {}});
    FoundPaths found;
    for (const PoseTrack& track : *tracks)
        binding.bones.push_back(BoneAt(track.path, found));
    return binding.bones;
}

int Rig::BoneAt(const std::string& path, FoundPaths& found) {
    const Handle<Transform> transform = FindTarget(mRoot, path, found);
    if (!transform)
        return kNoBone;
    const auto known = std::ranges::find_if(mBones, [&](const Bone& bone) { return bone.transform == transform; });
    if (known != mBones.end())
        return static_cast<int>(known - mBones.begin());

    Bone& bone = mBones.emplace_back();
    bone.transform = transform;
    for (int index = 0; index < kChannelCount; ++index) {
        Channel& channel = bone.channels[index];
        channel.mixed = channel.rest = ReadChannel(*transform, static_cast<PoseChannel>(index));
    }
    return static_cast<int>(mBones.size()) - 1;
}

bool Rig::IsCovered(Bone& bone, const BodyMask& mask) const {
    for (const auto& [maskId, covered] : bone.covered) {
        if (maskId == mask.InstanceId())
            return covered;
    }
    return bone.covered.emplace_back(mask.InstanceId(), bone.transform && mask.Covers(*bone.transform, mRoot)).second;
}

} // namespace Host
