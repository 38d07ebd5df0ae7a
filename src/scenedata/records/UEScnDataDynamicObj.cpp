/*
 * Transfers a placed object's record and takes its collider out of the scene on unloading.
 */
#include "scenedata/records/UEScnDataDynamicObj.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "files/FieldTransfer.h"
#include "scene/UEScene.h"

namespace RUDavado {

void UEScnDataDynamicObj::UnLoad() {
    UEScnData::UnLoad();
    // There may be no scene at this point, and then there is nothing to remove.
    if (const Ref<UEScene> scene = RUDavadoRoot::Scene())
        scene->RemoveScnObject(ScnObjType::SOT_COLLIDE, ID);
}

void UEScnDataDynamicObj::Reset() {
    *this = {};
    // The class default is 1, so the assignment above does not give the 0 that a reset promises.
    Scale = 0;
}

void UEScnDataDynamicObj::CloneData(const Ref<UEScnData>& other) {
    CloneAll(*this, other);
}

bool UEScnDataDynamicObj::Transfer(FieldTransfer& io) {
    // Checked before any field is read, since a newer layout could not be followed.
    if (io.ReadsAbove(UEScnDataVersion::DYNAMIC_DATA_VERSION)) {
        UELogMan::LogError("UEScnDataDynamicObj load data error version > UEScnDataVersion.DYNAMIC_DATA_VERSION");
        return false;
    }
    TransferBase(io, 3);
    io(DynPathName, DynConvexPathName, ConvexKey, ControlKey, Position, Dir, PositionType, Scale);
    if (io.Since(2))
        io.ByteBool(GlobalDisplay);
    return true;
}

} // namespace RUDavado
