// Questions about the map, and the area sounds that follow from them.

#include "scene/UEScene.h"

#include "audio/sound/UEAudioMan.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/move/UERayTrace.h"
#include "collision/nav/UEDetourMan.h"
#include "collision/terrain/UETerrain.h"
#include "core/UELogMan.h"
#include "host/object/Time.h"
#include "scenedata/areas/UEAreasMan.h"
#include "scenedata/areas/UEScnAreaEvent.h"
#include "scenedata/areas/UEScnDataArea.h"

namespace RUDavado {
namespace {

/// After a level has come in, while the player is still being put in place.
constexpr double kSilentSeconds = 1;

} // namespace

float UEScene::GetGroundHeight(const Vector3& pos) const {
    Vector3 normal;
    return GetGroundHeight(pos, normal);
}

float UEScene::GetGroundHeight(const Vector3& pos, Out<Vector3> normal) const {
    // Set before the call, so the output holds a direction even if the terrain query writes none.
    normal = Vector3::Up();
    return mTerrain->GetPosHeight(pos, normal);
}

bool UEScene::RayTraceTerrain(UERayTrace& trace) {
    const Ray ray = trace.ray();
    // The reach travels in the vector's length: a direction of (0, -1, 0) with a traceDist of 50
    // is passed as (0, -50, 0). On a miss this method leaves hitEntity alone.
    if (!mTerrain->RayTraceTerrain(ray.origin, ray.direction * trace.traceDist, 1, trace))
        return false;
    trace.traceRt->hitEntity = ESENT_TYPE::ESENT_TERRAIN;
    return true;
}

bool UEScene::RayTraceSceneObj(UERayTrace& trace) {
    const Ray ray = trace.ray();
    if (!mCollisioinMan->RayTrace(ray.origin, ray.direction * trace.traceDist, trace))
        return false;
    trace.traceRt->hitEntity = ESENT_TYPE::ESENT_SCENEOBJ;
    return true;
}

bool UEScene::IsPointInBrush(const Vector3& p, float offset) const {
    return mCollisioinMan->PointInBrush(p, offset);
}

void UEScene::GetNavPoints(List<List<Vector3>>& points, bool flag) const {
    mDetourMan->GetNavPoints(points, flag);
}

bool UEScene::FindStraightPath(const Ref<IDetourSender>& sender, const Vector3& start, const Vector3& end,
                               Out<List<Vector3>> path) {
    return mDetourMan->FindStraightPath(sender, start, end, path) == UEDetourMan::DT_SUCCESS;
}

bool UEScene::CheckPass(const Ref<IDetourSender>& sender, const Vector3& start, const Vector3& end) {
    return mDetourMan->CheckPass(sender, start, end);
}

void UEScene::ResetValidDynRegion() {
    mDictValidDynRegion.Clear();
}

bool UEScene::IsDynRegionValid(uint32_t id) const {
    return mDictValidDynRegion.Contains(id);
}

// Only the presence of the id counts, since IsDynRegionValid never reads the stored value. Setting
// the same state twice changes nothing.
void UEScene::SetDynRegionValid(uint32_t id, bool valid) {
    if (valid)
        mDictValidDynRegion.TryAdd(id, true);
    else
        mDictValidDynRegion.Remove(id);
}

void UEScene::BuildPosInRegions(const Vector3& pos, List<uint32_t>& lstregions,
                                const UEScnDataRegion::RegionEventReqCheck& eventreq) {
    // Gathered first, since the check is a script, which may change the store.
    List<Ref<UEScnDataRegion>> candidates;
    for (const auto& [id, record] : *GetScnDataDict(ScnDataType::SDT_REGION)) {
        const Ref<UEScnDataRegion> region = As<UEScnDataRegion>(record);
        // With a ControllerID of 0 a region counts without being made valid. Otherwise the lookup
        // goes by the region's own id, not the controller's: region 7 with controller 3 is skipped
        // until SetDynRegionValid(7, true).
        if (!region || region->IsControlledBySequencer || (region->ControllerID != 0 && !IsDynRegionValid(id)))
            continue;
        if (region->IsPointIn(pos))
            candidates.Add(region);
    }

    lstregions.Clear();
    for (const Ref<UEScnDataRegion>& region : candidates) {
        if (!eventreq || eventreq(region))
            lstregions.Add(region->ID);
    }
}

AreaTraceInfo UEScene::GetAreaTraceInfo(const Vector3& pos, uint32_t deltime) {
    const Ref<AreaTraceInfoSet> found = mAreasMan->IsPointInArea(pos);
    const AreaTraceInfo shadowOrWater = found->ShadowOrWater;
    for (int i = 0; i < found->Audios.Count(); ++i) {
        try {
            StepAreaSound(As<UESAEAudio>(found->Audios[i].CurEvent), deltime);
        } catch (const std::exception& error) {
            UELogMan::LogError(std::string("UEScene.GetAreaTraceInfo() audio dataset id error!!\n") + error.what());
        }
    }
    // Runs on the same list that was just stepped, so an area started above is kept. With an empty
    // list everything that still sounds is stopped.
    StopSoundsNotAt(found->Audios);
    return shadowOrWater;
}

void UEScene::GetAreaTraceInfoByPos(const Vector3& pos, uint32_t deltime, Out<bool> inshadow, Out<bool> inwater,
                                    Out<std::optional<std::string>> effectpath, Out<float> coolofmovetime,
                                    Out<float> coolofstandtime, Out<bool> playonstand, Out<bool> usepersonheight,
                                    Out<float> waterheight) {
    // This steps the area sounds too. Calling both forms in one frame of 16 ms would move the
    // repeat timers on by 32 ms.
    const AreaTraceInfo info = GetAreaTraceInfo(pos, deltime);
    inshadow = info.IsInArea(AREA_TYPE::TYPE_SHADOW);
    inwater = info.IsInArea(AREA_TYPE::TYPE_WATER);
    effectpath = info.EffectPath();
    coolofmovetime = info.CoolOnMove();
    coolofstandtime = info.CoolOnStand();
    playonstand = info.PlayOnStand();
    usepersonheight = info.UsePersonHeight();
    waterheight = info.WaterHeight;
}

void UEScene::SetEnvSoundID(int id) {
    // Nothing starts or stops here. The next GetAreaTraceInfo compares the areas at its point with
    // the new id.
    mCurSoundDataID = id;
}

void UEScene::StepAreaSound(const Ref<UESAEAudio>& audio, uint32_t deltime) {
    // The id can change while the player stays in the area, so an area that no longer lists it is
    // stopped here without having been left.
    if (audio->ContainsDataID(mCurSoundDataID))
        PlayAreaSounds(audio, deltime);
    else if (audio->GetDataIDs().empty())
        UELogMan::LogError("UEScene.GetAreaTraceInfo() audio dataset number error!!");
    else
        StopAreaSound(audio);
}

void UEScene::PlayAreaSounds(const Ref<UESAEAudio>& audio, uint32_t deltime) {
    // Returns before the area is noted as sounding, so its start is only put off: with a level
    // loaded at 20.0, a call at 20.6 does nothing and one at 21.0 starts the clip.
    if (Time::GameSeconds() - mLevelLoadedAt < kSilentSeconds)
        return;
    // True only for an area that was not sounding yet, whose clip starts at once. The entry stays
    // after a clip has run out, so a clip that does not loop is heard once until StopAreaSound
    // removes the entry.
    if (mSoundingAreas.TryAdd(audio, 0)) {
        PlayAreaClip(*audio);
        return;
    }
    // A loop without an interval needs no restart here, because PlayAreaClip has already asked for
    // a looping sound.
    if (!audio->Loop || audio->LoopInterval == 0)
        return;

    float& seconds = mSoundingAreas.At(audio);
    seconds += static_cast<float>(deltime) / 1000;
    // The interval runs from start to start, so it includes the clip's own length. With an
    // interval of 5 and steps of 16 ms, the 313th step reaches about 5.008 and restarts the clip;
    // the surplus 0.008 is dropped.
    if (seconds >= audio->LoopInterval) {
        seconds = 0;
        PlayAreaClip(*audio);
    }
}

void UEScene::StopAreaSound(const Ref<UESAEAudio>& audio) {
    // Leaving an area can lead here twice, from OnLeaveArea and from StopSoundsNotAt. Only the
    // call that finds the entry stops the clip.
    if (mSoundingAreas.Remove(audio))
        StopAreaClip(*audio);
}

void UEScene::OnLeaveArea(const Ref<UEScnDataArea>& area) {
    // The type is tested before the cast, since areas of other types need not carry an audio
    // event.
    if (area->RegionType == AREA_TYPE::TYPE_AUDIO)
        StopAreaSound(As<UESAEAudio>(area->CurEvent));
}

void UEScene::StopSoundsNotAt(const List<AreaTraceInfo>& audios) {
    // The tree reports a leaving only for the areas of the nodes that hold the point, so a sound left for another
    // part of the map, or for no area at all, would play on.
    for (const Ref<UESAEAudio>& audio : mSoundingAreas.Keys()) {
        if (std::ranges::none_of(audios, [&](const AreaTraceInfo& info) { return info.CurEvent == audio; }))
            StopAreaSound(audio);
    }
}

void UEScene::StopSoundsOutsideDataSet() {
    // Reads the current data set, so the new one must be in place before this is called. An audio
    // event that belongs to both sets plays on without a break.
    const List<Ref<UESAEAudio>> current = AudioAreas();
    for (const Ref<UESAEAudio>& audio : mSoundingAreas.Keys()) {
        if (!current.Contains(audio))
            StopAreaSound(audio);
    }
}

void UEScene::UnLoadAreaSound() {
    // Goes by the data set and not by mSoundingAreas, so it has to run while the set still holds
    // its records.
    for (const Ref<UESAEAudio>& audio : AudioAreas())
        StopAreaClip(*audio);
}

List<Ref<UESAEAudio>> UEScene::AudioAreas() const {
    List<Ref<UESAEAudio>> sounds;
    for (const auto& [id, record] : *GetScnDataDict(ScnDataType::SDT_AREA)) {
        const Ref<UEScnDataArea> area = As<UEScnDataArea>(record);
        // Records that are no area, and areas whose event is not audio, give null here and are
        // passed over.
        if (const Ref<UESAEAudio> audio = area ? As<UESAEAudio>(area->CurEvent) : nullptr)
            sounds.Add(audio);
    }
    return sounds;
}

void UEScene::PlayAreaClip(const UESAEAudio& audio) {
    UEAudioParam param(UE_SOUND_TYPE::SOUND_ACTION);
    param.ResetClip = true;
    param.ResPathName = audio.AudioPath.value_or("");
    param.Position = audio.Position();
    param.Volume(audio.Volume);
    param.Level3D(audio.Is3DLevel ? 1 : 0);
    // Either the audio manager repeats the clip or PlayAreaSounds does, never both: an interval of
    // 0 asks for a looping sound, an interval of 5 for a single run that is started again later.
    param.Loop(audio.Loop && audio.LoopInterval == 0);
    param.MinDistance(0);
    param.MaxDistance(audio.Radius());
    if (const Ref<UEAudioMan> manager = UEAudioMan::Current())
        manager->PlaySound(param);
}

void UEScene::StopAreaClip(const UESAEAudio& audio) {
    // Path and sound type must match what PlayAreaClip passed, as nothing else identifies the
    // sound.
    if (const Ref<UEAudioMan> manager = UEAudioMan::Current())
        manager->StopSoundByName(audio.AudioPath.value_or(""), UE_SOUND_TYPE::SOUND_ACTION);
}

} // namespace RUDavado
