#pragma once

#include "scenedata/UEScnData.h"

namespace RUDavado {

/// Has copies of an effect placed along a path. It comes in the creature file.
class UEScnDataBezierEffect : public UEScnData {
public:
    UEScnDataBezierEffect() : UEScnData(ScnDataType::SDT_BEZIEREFFECT) {}

    uint32_t BezierID = 0;
    std::string EffectPath;
    /// Metres between two copies.
    float EffectInterval = 0;

    void Reset() override;
    void CloneData(const Ref<UEScnData>& data) override;

protected:
    bool Transfer(FieldTransfer& io) override;
};

} // namespace RUDavado
