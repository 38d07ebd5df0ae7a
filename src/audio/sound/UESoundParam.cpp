/*
 * Loads, saves, preloads and plays one stored sound setting. A single Transfer routine serves both
 * reading and writing, which keeps the field order the same in both directions. PlaySound turns
 * the fields into an action sound request for the manager; no handle is kept, so StopSound goes by
 * the path instead.
 */
#include "audio/sound/UESoundParam.h"

#include "audio/sound/UEAudio.h"
#include "audio/sound/UEAudioMan.h"
#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "files/FieldTransfer.h"
#include "files/UEBinaryFile.h"
#include "render/AssetLease.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {
namespace {

constexpr float kStopFadeSeconds = 2;

} // namespace

bool UESoundParam::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    return Transfer(FieldTransfer::Reading(file, version));
}

bool UESoundParam::Save(const Ref<UEBinaryFile>& file) {
    return Transfer(FieldTransfer::Writing(file));
}

bool UESoundParam::Transfer(FieldTransfer io) {
    if (!io)
        return false;
    io(SoundPath);
    io.ByteBool(Loop);
    io(Volume, Pitch);
    io.ByteBool(Is3DLevel);
    // Data from before version 7 has no limit fields; reading them would take bytes that belong to
    // whatever follows, so both members keep their values.
    if (io.Since(7))
        io(LimitNum, LimitDuration);
    return true;
}

bool UESoundParam::CloneData(const Ref<UESoundParam>& other) {
    if (!other)
        return false;
    *this = *other;
    return true;
}

void UESoundParam::OnResetClass() {
    *this = UESoundParam();
}

void UESoundParam::PreLoad(LOADPRIORITY, ASSET_STAY_TYPE) const {
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp(); resources && !SoundPath.empty())
        resources->PreloadAsset(SoundPath, nullptr, LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE);
}

bool UESoundParam::PlaySound(float x, float y, float z) const {
    // An empty path counts as success, so false is left for a path that is not listed.
    if (SoundPath.empty())
        return true;
    if (!AssetLease::IsListed(SoundPath)) {
        UELogMan::LogMsg("hit comp play sound error: " + SoundPath);
        return false;
    }
    UEAudioParam param(UE_SOUND_TYPE::SOUND_ACTION);
    param.ResPathName = SoundPath;
    param.Position = Vector3(x, y, z);
    param.Loop(Loop);
    param.Level3D(Is3DLevel ? 1 : 0);
    param.Volume(Volume);
    param.LimitNum(LimitNum);
    param.LimitDuration(LimitDuration);
    if (const Ref<UEAudioMan> manager = UEAudioMan::Current()) {
        // Has to come before PlaySound, which takes its own copy of the request.
        manager->ApplyCutSceneDistances(param);
        manager->PlaySound(param);
    }
    return true;
}

void UESoundParam::StopSound() const {
    // A sound that does not loop is left to end by itself.
    if (const Ref<UEAudioMan> manager = UEAudioMan::Current(); manager && Loop)
        manager->GetAudioByType(UE_SOUND_TYPE::SOUND_ACTION)->StopMusic(SoundPath, kStopFadeSeconds);
}

} // namespace RUDavado
