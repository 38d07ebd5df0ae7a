#pragma once

#include "host/math/Vector3.h"
#include "scenedata/UEScnData.h"

namespace RUDavado {

/// A placed object of the map that has collision of its own.
class UE_SCRIPT UEScnDataDynamicObj : public UEScnData {
public:
    UEScnDataDynamicObj() : UEScnData(ScnDataType::SDT_DYNOBJ) {}

    /// 0 after a reset.
    float Scale = 1;
    /// Asset paths of the template and of its collision file.
    std::string DynPathName;
    std::string DynConvexPathName;
    bool GlobalDisplay = false;
    int32_t ControlKey = 0;
    int32_t PositionType = 0;
    Vector3 Position;
    Vector3 Dir;
    /// The id of its collision data in the scene.
    uint32_t ConvexKey = 0;

    /// Removes its collider object from the scene.
    void UnLoad() override;
    void Reset() override;
    void CloneData(const Ref<UEScnData>& other) override;

protected:
    bool Transfer(FieldTransfer& io) override;
};

} // namespace RUDavado
