#include "action/items/UESoundCompAction.h"

#include "action/ActionFormat.h"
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
    if (!io.Since(kPathListVersion)) {
        SoundPath.resize(1);
        io("SoundPath", SoundPath[0]);
        SoundRatios = {kFullWeight};
        return;
    }
    const int count = std::max(0, io.Count("SoundPath.Length", SoundPath.Count()));
    SoundPath.resize(count);
    SoundRatios.resize(count);
    for (int i = 0; i < count; ++i)
        io("SoundPath" + std::to_string(i), SoundPath[i]);
    for (int i = 0; i < count; ++i)
        io("SoundRatios" + std::to_string(i), SoundRatios[i]);
}

int UESoundCompAction::GetRandomIdx(const List<int>& weights) {
    const int roll = Random::Range(1, UEActionSoundCompData::kFullWeight + 1);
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
    // TODO(audio): build the UEAudioParam and play it (the action engineer wires this)
    return true;
}

bool UESoundCompAction::LoopBeginAction() {
    const auto item = GetData<UEActionSoundCompData>();
    if (!UEActionBase::BeginAction() || !Actor() || !item || !item->LoopWithLogicBar)
        return false;
    // TODO(audio): play the request again with a new path (the action engineer wires this)
    return true;
}

void UESoundCompAction::OnStop() {
    // TODO(audio): stop a looping sound, and forget the request (the action engineer wires this)
    UEActionBase::OnStop();
}

} // namespace RUDavado
