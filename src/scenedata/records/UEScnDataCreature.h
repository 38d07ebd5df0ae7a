#pragma once

#include "host/math/Vector3.h"
#include "scenedata/UEScnData.h"

namespace RUDavado {

/// Places one creature of the map. What it does is up to the scripts.
class UE_SCRIPT UEScnDataCreature : public UEScnData {
public:
    UEScnDataCreature() : UEScnData(ScnDataType::SDT_CREATURE) {}

    Vector3 Position;
    Vector3 Direction;
    float TriggerRadius = 0;
    float TriggerCool = 0;
    float ShowRadius = 0;
    float IdleCool = 0;
    std::string ModPath;

    void Reset() override;
    void CloneData(const Ref<UEScnData>& other) override;

protected:
    bool Transfer(FieldTransfer& io) override;
};

} // namespace RUDavado
