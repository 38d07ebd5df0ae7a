#pragma once

#include "action/UEActionBase.h"
#include "attack/effect/UEEffectParam.h"

namespace RUDavado {

/// Base of the two items that play an effect.
class EffectItemData : public UEActionData {
public:
    /// The asset.
    std::string EffectName;

    /// False without a name.
    bool PreLoadData(LOAD_ASYNC loadType) override;

protected:
    explicit EffectItemData(UEActionDataType type) : UEActionData(type) {}
};

/// Base of their runtime actions. The effect starts in the first pass only.
class EffectItemAction : public UEActionBase {
public:
    /// Outside the editor no effect is found.
    bool HasMissing() override;

protected:
    /// There is an item, and the play request lets it show.
    bool IsEffectWanted() const;
    EffectLV EffectLevel() const;
    /// Makes `mEffectParam` a new request for the item's effect.
    void BeginRequest(const EffectItemData& item);

    /// That of the effect that was started, with its handle.
    UEEffectParam mEffectParam;
};

} // namespace RUDavado
