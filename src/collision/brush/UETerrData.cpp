/*
 * Handles the id that opens a stored collision record, and creates records by kind. A derived
 * record such as the wall calls `Load` and `Save` here first, then handles its own fields after
 * the id.
 */
#include "collision/brush/UETerrData.h"

#include "collision/brush/UECollide.h"
#include "files/UEBinaryFile.h"

namespace RUDavado {

Ref<UETerrData> UETerrData::CreateTerrData(TERRAINDATA_TYPE type) {
    return type == TERRAINDATA_TYPE::CONVEX_HULL ? New<UECollide>() : nullptr;
}

void UETerrData::Update() {}

void UETerrData::UnLoad() {
    ID = 0;
}

bool UETerrData::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    if (!file || !file->Reader)
        return false;
    ID = file->Reader->ReadUInt32();
    return true;
}

bool UETerrData::Save(const Ref<UEBinaryFile>& file) {
    if (!file || !file->Writer)
        return false;
    file->Writer->WriteUInt32(ID);
    return true;
}

} // namespace RUDavado
