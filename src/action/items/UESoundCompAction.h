#pragma once

#include "action/UEActionBase.h"
#include "audio/sound/UEAudioParam.h"

namespace RUDavado {

/// An item that plays one of several sounds at the actor.
class UEActionSoundCompData : public UEActionData {
public:
    /// The weights are out of this.
    static constexpr int kFullWeight = 10;

    UEActionSoundCompData() : UEActionData(UEActionDataType::ActionSound) {}

    List<std::string> SoundPath;
    /// One weight for each path. What they leave over goes to the first.
    List<int> SoundRatios = {kFullWeight};
    float Volume = 1;
    float Pitch = 1;
    /// The sound loops until the action stops.
    bool Loop = false;
    bool Is3DLevel = true;
    /// A looping action draws and plays a sound in each pass.
    bool LoopWithLogicBar = false;
    /// The most requests of one path that are held at once, and for how long each counts; -1 for no limit.
    int LimitNum = -1;
    float LimitDuration = -1;
    /// Unless it is 0, the item sounds only while the audio manager has the same id.
    int SpecialFootstepId = 0;
    // For editing tools, and not stored.
    bool LoopDesc = false;
    bool LoopWithLogicBarDesc = false;

    /// Empty when there is none.
    std::string GetSoundPathByIndex(int index) const;

    void OnResetClass() override;
    bool CloneData(const UEActionData& source) override;

protected:
    void TransferFields(KeyedTransfer& io) override;

private:
    void TransferPaths(KeyedTransfer& io);
};

class UESoundCompAction : public UEActionBase {
public:
    bool BeginAction() override;
    /// A sound that does not loop plays out.
    void OnStop() override;
    bool LoopBeginAction() override;
    bool CanPlay() override;

    /// Draws an index by weight.
    static int GetRandomIdx(const List<int>& weights);

private:
    /// With a handle of its own.
    void BuildRequest(const UEActionSoundCompData& item);
    /// Draws a path, and plays it where the entity stands.
    void Play(const UEActionSoundCompData& item);

    /// The request of this play. It has no handle until it is built.
    UEAudioParam param;
};

} // namespace RUDavado
