#pragma once

#include "model/data/PartRecords.h"
#include "model/data/UEAnimationStateData.h"

namespace RUDavado {

class UEAnimationClipConfig;

/// The record that lists a model's animation states. Unlike the others, it is stored without a header.
class UEAnimationData : public UncheckedNameRecord {
public:
    UEAnimationData() : UncheckedNameRecord(UEMODEL_TYPE::ANIMATION) {}

    const List<Ref<UEAnimationStateData>>& ClipData() const { return mLstStateData; }
    void ClipData(const List<Ref<UEAnimationStateData>>& states) { mLstStateData = states; }

    // Each goes by the first state that matches.
    Ref<UEAnimationStateData> GetAnimStateDataByClipNameHash(uint32_t hash) const;
    Ref<UEAnimationStateData> GetAnimStateDataByClipName(const std::string& name) const;
    UEAnimatorLayer GetAnimLayerByName(const std::string& name) const;
    /// That of the skeleton of the model that is being edited.
    Handle<UEAnimationClipConfig> GetClipConf() const;

    void Transfer(KeyedTransfer& io) override;
    bool CloneData(const UEModelCompData& other) override;
    void OnResetClass() override;
    /// A recycled state, or a new one.
    static Ref<UEAnimationStateData> GetStateData();

    // For editing tools

    /// Appends a state with one clip entry.
    Ref<UEAnimationStateData> CreateAnimationStateData();
    /// Marks the states that match the search text.
    void SearchName();
    void SetSearchText(const std::string& text) { mSearchText = text; }
    const std::string& GetSearchText() const { return mSearchText; }

private:
    Ref<UEAnimationStateData> AppendState();

    List<Ref<UEAnimationStateData>> mLstStateData;
    std::string mSearchText;
};

} // namespace RUDavado
