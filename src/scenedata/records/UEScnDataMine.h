#pragma once

#include "host/math/Vector3.h"
#include "scenedata/UEScnData.h"

namespace RUDavado {

struct UEScnMineArea {
    int32_t NumRes = 1;
    Vector3 Pos;
    Vector3 Dir;
    /// Zero after a reset. Its y is not stored.
    Vector3 Exts{3, 0, 3};
    bool InitGen = true;
    int32_t AutoRevive = 0;
    bool ValidOnce = true;
    int32_t GenID = 0;
    int32_t CtrlKey = 0;
    int32_t MaxNum = 1;
    int32_t ExportID = 0;
    int32_t AttachNum = 0;
    /// Ids joined by ",". The text "0" is none.
    std::string AttachAreaID = "0";

    /// Reads an id list and drops it.
    bool LoadAttachAreaID(const Ref<UEBinaryFile>& file) const;
    /// As `UEScnNpcArea::SaveStringIDs`.
    bool SaveAttachAreaID(const Ref<UEBinaryFile>& file) const;
    bool Transfer(FieldTransfer& io);
};

struct UEScnMineAIGen {
    int32_t ResType = 0;
    int32_t Template = 0;
    int32_t Refresh = 0;
    int32_t Number = 1;
    float HeiOff = 0;
};

/// Where the server generates a resource mine. The client only keeps it. Its file form has no id, name or data sets.
class UEScnDataMine : public UEScnData {
public:
    UEScnDataMine() : UEScnData(ScnDataType::SDT_MINE) {}

    UEScnMineArea Area;
    UEScnMineAIGen AIGen;

    void Reset() override;
    void CloneData(const Ref<UEScnData>& other) override;
    void ExportToTxt(const Ref<UETextFile>& file) override;

protected:
    bool Transfer(FieldTransfer& io) override;
};

} // namespace RUDavado
