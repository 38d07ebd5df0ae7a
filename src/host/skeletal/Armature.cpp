#include "host/skeletal/Armature.h"

#include "host/asset/TextAsset.h"
#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/render/Mesh.h"
#include "host/skeletal/ArmatureData.h"

namespace Host {
namespace {

/// Armatures that have been enabled. Entries that no longer run are dropped between passes.
List<Handle<Armature>> gArmatures;

void AdvanceAll() {
    gArmatures.RemoveAll([](const Handle<Armature>& armature) { return !armature || !armature->IsActiveAndEnabled(); });
    for (int i = 0; i < gArmatures.Count(); ++i) {
        if (Armature* armature = gArmatures[i].Get())
            Log::Guard("armature", [armature] { armature->Advance(Time::Delta()); });
    }
}

const FrameHook gAdvance(FramePhase::Animation, &AdvanceAll);

ArmatureKey Sample(const List<ArmatureKey>* keys, float time) {
    if (!keys || keys->empty())
        return {};
    const auto after = std::ranges::upper_bound(*keys, time, {}, &ArmatureKey::time);
    if (after == keys->begin() || after == keys->end())
        return after == keys->end() ? keys->back() : *after;
    const ArmatureKey& before = after[-1];
    const float t = Math::InverseLerp(before.time, after->time, time);
    return {time, Vector2::Lerp(before.move, after->move, t), Math::Lerp(before.turn, after->turn, t),
            Vector2::Lerp(before.scale, after->scale, t), Color::Lerp(before.tint, after->tint, t)};
}

} // namespace

bool ArmaturePlayer::Play(const std::string& clip, int playTimes) {
    const ArmatureClip* found = mData ? mData->clips.Find(clip) : nullptr;
    if (!found)
        return false;
    mClip = found;
    mClipName = clip;
    mTime = 0;
    mRoundsLeft = std::max(playTimes < 0 ? found->playTimes : playTimes, 0);
    mPlaying = true;
    return true;
}

List<std::string> ArmaturePlayer::ClipNames() const {
    return mData ? mData->clips.Keys() : List<std::string>();
}

void ArmaturePlayer::Advance(float seconds) {
    const float step = seconds * speed;
    if (!mPlaying || !(step > 0) || !std::isfinite(step))
        return;
    const int rounds = Math::FloorToInt((mTime + step) / mClip->duration);
    if (mRoundsLeft > 0 && rounds >= mRoundsLeft) {
        mTime = mClip->duration;
        mPlaying = false;
        Completed(std::string(mClipName));
        return;
    }
    if (mRoundsLeft > 0)
        mRoundsLeft -= rounds;
    mTime = Math::Repeat(mTime + step, mClip->duration);
}

Ref<ArmaturePlayer> Armature::Player() {
    if (!mPlayer || (!mPlayer->mData && file))
        mPlayer = New<ArmaturePlayer>(ArmatureData::From(file));
    return mPlayer;
}

Vector3 Armature::BonePosition(const std::string& bone) {
    Pose();
    const int index = mPlayer->mData ? mPlayer->mData->BoneIndex(bone) : -1;
    return index < 0 ? Vector3() : mBoneMatrices[index].Position();
}

void Armature::ClearSharedCache() {
    ArmatureData::ClearCache();
}

void Armature::OnEnable() {
    Renderer::OnEnable();
    if (!gArmatures.Contains(this))
        gArmatures.Add(this);
    Player()->Play(defaultClip);
    Pose();
}

void Armature::Advance(float seconds) {
    Player()->Advance(seconds);
    Pose();
}

void Armature::Pose() {
    const ArmaturePlayer& player = *Player();
    if (!player.mData)
        return;
    const ArmatureData& data = *player.mData;
    const ArmatureClip* clip = player.mClip;
    const auto matrixOf = [&](const std::string& bone) {
        const int index = data.BoneIndex(bone);
        return index < 0 ? Matrix4x4::Identity() : mBoneMatrices[index];
    };

    mBoneMatrices.Clear();
    for (const ArmatureBone& bone : data.bones) {
        const ArmatureKey key = Sample(clip ? clip->bones.Find(bone.name) : nullptr, player.mTime);
        const Quaternion rotation = Quaternion::Euler(0, 0, bone.rotation + key.turn);
        const Vector3 scale(Vector2::Scale(bone.scale, key.scale), 1);
        mBoneMatrices.Add(matrixOf(bone.parent) * Matrix4x4::TRS(Vector3(bone.position + key.move), rotation, scale));
    }

    mPositions.Clear();
    mColors.Clear();
    mUvs.Clear();
    mIndices.Clear();
    for (const ArmatureSlot& slot : data.slots) {
        const Matrix4x4 matrix = matrixOf(slot.bone);
        const Color color = slot.color * Sample(clip ? clip->slots.Find(slot.name) : nullptr, player.mTime).tint;
        for (const int corner : {0, 1, 2, 0, 2, 3})
            mIndices.Add(mPositions.Count() + corner);
        for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
            const Vector2 point = slot.offset + Vector2::Scale(corner - Vector2(0.5f, 0.5f), slot.size);
            mPositions.Add(matrix.MultiplyPoint3x4(Vector3(point)));
            mColors.Add(color);
            mUvs.Add({slot.region.x + corner.x * slot.region.width, slot.region.y + corner.y * slot.region.height});
        }
    }

    if (!mMesh)
        mMesh = New<Mesh>();
    mMesh->Positions(mPositions);
    mMesh->Colors(mColors);
    mMesh->SetUvs(0, mUvs);
    mMesh->SetIndices(0, mIndices);
}

Bounds Armature::WorldBounds() const {
    return (mMesh ? mMesh->LocalBounds() : Bounds()).Transformed(OwnTransform().LocalToWorldMatrix());
}

Geometry Armature::PrepareGeometry(const Viewpoint& viewpoint) {
    return {mMesh.Get(), OwnTransform().LocalToWorldMatrix()};
}

} // namespace Host
