#pragma once

#include "scene/objects/UEScnObject.h"

namespace RUDavado {

class UECollide;
class UEScnDataDynamicObj;

/// Places the template of a dynamic object, and switches its collision on. Whoever makes one fills the fields, gives
/// it the record's id, adds it to the scene and calls `LoadDynObj`; it then goes with the record. Main thread only.
class UEScnCollider : public UEScnObject {
public:
    UEScnCollider() : UEScnObject(ScnObjType::SOT_COLLIDE) {}

    Ref<UEScnDataDynamicObj> DynData;
    std::string ObjPathName;
    /// A file of one collision object, in the template's space.
    std::string ConvexPathName;
    /// Without such a file, the id of one of the map's own collision objects; 0 is none.
    uint32_t ConvexKey = 0;

    void LoadDynObj();
    void SetPositionInfo();
    /// True when the collision is on, or has been requested.
    bool ActiveConvex();
    /// A collision object of the map's own stays gone until the map is loaded again.
    void DeActiveConvex();
    void ResetCollisionMan();
    /// Also destroys the placed copy. The paths and the key stay.
    void UnLoad() override;

private:
    void OnLoadDynObj(const std::string& name, const Ref<Object>& obj);
    void OnLoadConvex(const std::string& name, const Ref<Object>& obj);

    Ref<UECollide> _Collide;
};

} // namespace RUDavado
