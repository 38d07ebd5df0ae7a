/*
 * Picks one of several weighted sound paths and plays it where the entity stands. BeginAction
 * builds the request in param and plays it; LoopBeginAction draws again in later passes and reuses
 * that request, building it only when there is none yet. OnStop silences a looping sound and
 * clears the request, so the handle in param tells whether this play has a request.
 */
#include "action/items/UESoundCompAction.h"

#include "action/ActionFormat.h"
#include "action/UELogicActionBar.h"
#include "audio/sound/UEAudioMan.h"
#include "entity/UEActorEntity.h"
#include "host/math/Random.h"

namespace RUDavado {
namespace {

constexpr uint32_t kLoopWithBarVersion = 23;
constexpr uint32_t kLimitVersion = 24;
constexpr uint32_t kPathListVersion = 25;
constexpr uint32_t kFootstepVersion = 30;

} // namespace

std::string UEActionSoundCompData::GetSoundPathByIndex(int index) const {
    // An index outside the list, such as the 0 drawn from no weights at all, gives an empty path.
    return SoundPath.HasIndex(index) ? SoundPath[index] : "";
}

void UEActionSoundCompData::OnResetClass() {
    *this = {};
}

bool UEActionSoundCompData::CloneData(const UEActionData& source) {
    return CopyFields<UEActionSoundCompData>(source);
}

void UEActionSoundCompData::TransferFields(KeyedTransfer& io) {
    TransferPaths(io);
    ActionFormat::TransferDecimal(io, "Volume", Volume);
    ActionFormat::TransferDecimal(io, "Pitch", Pitch);
    io.ByteBool("Loop", Loop);
    io.ByteBool("Is3DLevel", Is3DLevel);
    if (io.Since(kLoopWithBarVersion))
        io.ByteBool("LoopWithLogicBar", LoopWithLogicBar);
    if (io.Since(kLimitVersion)) {
        io("LimitNum", LimitNum);
        io("LimitDuration", LimitDuration);
    }
    if (io.Since(kFootstepVersion))
        io("SpecialFootstepId", SpecialFootstepId);
}

void UEActionSoundCompData::TransferPaths(KeyedTransfer& io) {
    // Data before version 25 holds a single path and no count. It becomes a list of one with the
    // full weight, so that the rest of the code sees just one form.
    if (!io.Since(kPathListVersion)) {
        SoundPath.resize(1);
        io("SoundPath", SoundPath[0]);
        SoundRatios = {kFullWeight};
        return;
    }
    // A negative stored count becomes 0 before it sizes the lists. Both get the same length, which
    // keeps path i paired with weight i.
    const int count = std::max(0, io.Count("SoundPath.Length", SoundPath.Count()));
    SoundPath.resize(count);
    SoundRatios.resize(count);
    for (int i = 0; i < count; ++i)
        io("SoundPath" + std::to_string(i), SoundPath[i]);
    for (int i = 0; i < count; ++i)
        io("SoundRatios" + std::to_string(i), SoundRatios[i]);
}

int UESoundCompAction::GetRandomIdx(const List<int>& weights) {
    // The roll is 1 to 10, and the first index whose running sum reaches it wins. Weights of 3 and
    // 5 give index 0 for rolls 1 to 3, index 1 for 4 to 8, and the final fallback to 0 for 9 and
    // 10.
    const int roll = Random::Range(1, UEActionSoundCompData::kFullWeight + 1);
    // Wider than the weights, so that large stored values cannot overflow it.
    int64_t sum = 0;
    for (int i = 0; i < weights.Count(); ++i) {
        sum += weights[i];
        if (sum >= roll)
            return i;
    }
    return 0;
}

bool UESoundCompAction::CanPlay() {
    return UEActionBase::CanPlay() && Entity()->GetEffectLvForPlay() != EffectLV::NO_PLAY;
}

bool UESoundCompAction::BeginAction() {
    const auto item = GetData<UEActionSoundCompData>();
    if (!UEActionBase::BeginAction() || !Actor() || !item)
        return false;
    BuildRequest(*item);
    Play(*item);
    return true;
}

bool UESoundCompAction::LoopBeginAction() {
    const auto item = GetData<UEActionSoundCompData>();
    if (!UEActionBase::BeginAction() || !Actor() || !item || !item->LoopWithLogicBar)
        return false;
    // The first pass may have been skipped, or the entity hidden then.
    if (param.HashCode == 0)
        BuildRequest(*item);
    // Later passes keep the same handle, while Play may draw another path for it.
    param.ResetClip = true;
    Play(*item);
    return true;
}

void UESoundCompAction::BuildRequest(const UEActionSoundCompData& item) {
    param = UEAudioParam(UE_SOUND_TYPE::SOUND_ACTION);
    param.Volume(item.Volume);
    param.ResetPlayVolume(ActionBar->Param().soundplaydistance);
    param.Pitch(item.Pitch);
    param.Level3D(item.Is3DLevel ? 1 : 0);
    param.Loop(item.Loop);
    param.LimitNum(item.LimitNum);
    param.LimitDuration(item.LimitDuration);
}

void UESoundCompAction::Play(const UEActionSoundCompData& item) {
    const Ref<UEAudioMan> audio = UEAudioMan::Current();
    if (!audio)
        return;
    param.ResPathName = item.GetSoundPathByIndex(GetRandomIdx(item.SoundRatios));
    param.Position = Entity()->Position();
    audio->ApplyCutSceneDistances(param);
    // An item with id 3 sounds only while the manager's id is 3. One with id 0 sounds under any
    // id.
    if (item.SpecialFootstepId == 0 || item.SpecialFootstepId == audio->SpecialFootStepId)
        audio->PlaySound(param);
}

void UESoundCompAction::OnStop() {
    // Must run before param is cleared, since both the loop flag and the request to stop are read
    // from it.
    if (const Ref<UEAudioMan> audio = UEAudioMan::Current(); audio && param.Loop())
        audio->StopSound(param);
    param = {};
    UEActionBase::OnStop();
}

} // namespace RUDavado
