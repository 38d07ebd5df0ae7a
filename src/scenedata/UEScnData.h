#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class FieldTransfer;
class UEBezierPoint;
class UEBezierSample;
class UEBezierSeg;
class UEBinaryFile;
class UEScnNpcAIGen;
class UETextFile;

enum class ScnDataType : int32_t {
    SDT_CONTROL,
    SDT_BEZIER,
    SDT_REGION,
    SDT_MONSTER,
    SDT_SERVNPC,
    SDT_MINE,
    SDT_DYNOBJ,
    SDT_AREA,
    SDT_CREATURE,
    SDT_BEZIEREFFECT,
    SDT_NUMBER
};

/// The newest version of each file form, which is the one that is written.
struct UEScnDataVersion {
    static constexpr uint32_t BEZIER_DATA_VERSION = 7;
    static constexpr uint32_t REGION_DATA_VERSION = 13;
    static constexpr uint32_t CLIENT_REGION_DATA_VERSION = 19;
    static constexpr uint32_t DYNAMIC_DATA_VERSION = 3;
    static constexpr uint32_t AREA_DATA_VERSION = 15;
    static constexpr uint32_t CREATURE_DATA_VERSION = 11;
    static constexpr uint32_t BEZIEREFFECT_DATA_VERSION = 11;
    /// Monster, NPC and mine records.
    static constexpr uint32_t MULTI_DATA_VERSION = 5;
    static constexpr uint32_t HEIGHTMAP_DATA_VERSION = 1;
    static constexpr uint32_t COLLIDE_DATA_VERSION = 1;
    static constexpr uint32_t ROUTING_DATA_VERSION = 1;
};

/// One entry of a map's data files. The scene owns the records, and resets and reuses them for the next map.
/// A record has no length in the file, so every reader must take exactly its own bytes. Main thread only.
class UE_SCRIPT UEScnData : public Object {
public:
    /// The bits of the data-set mask of old files.
    static constexpr int MAX_LAST_DATASET_COUNT = 32;
    static inline const std::string KEY_ID = "ID";
    static inline const std::string KEY_NAME = "Name";
    static inline const std::string KEY_DATSET = "DatSet";

    // Parts that records gave back, oldest first.
    UE_HIDDEN static inline List<Ref<UEScnNpcAIGen>> CachedLstAIGen;
    UE_HIDDEN static inline List<Ref<UEBezierPoint>> CachedLstPoint;
    UE_HIDDEN static inline List<Ref<UEBezierSeg>> CachedLstSeg;
    static inline List<Ref<UEBezierSample>> CachedLstPathMoveSamples;

    explicit UEScnData(ScnDataType type) : mDatType(type) {}

    /// Unique within its type and map.
    uint32_t ID = 0;
    std::string Name;
    /// The data sets in which the record takes part.
    List<uint32_t> DatSet;
    UE_PROPERTY ScnDataType DatType() const { return mDatType; }

    /// Empty for a value that is no type.
    static Ref<UEScnData> CreateScnDataByType(ScnDataType type);
    static Ref<UEScnNpcAIGen> GetCachedAIGen();
    static Ref<UEBezierPoint> GetCachedBezierPoint();
    static Ref<UEBezierSeg> GetCachedBezierSeg();
    static Ref<UEBezierSample> GetCachedBezierSample();
    /// Empties the four pools.
    static void Destroy();

    /// Writes records of one type as the scene reads them: the newest version, the count and the client forms.
    /// In the creature file the 16-bit type goes before it. For content tools.
    UE_HIDDEN static bool SaveContainer(const Ref<UEBinaryFile>& file, ScnDataType type,
                                        const List<Ref<UEScnData>>& records);

    virtual bool IsDataSet(uint32_t set) const;
    virtual void Update(float dt);
    /// The map's data is going away.
    virtual void UnLoad();
    virtual void Reset();
    /// Copies the name and the data sets, and the kind's own fields when `other` is of the same kind. Never the id.
    virtual void CloneData(const Ref<UEScnData>& other);

    // False when the file is not open in that direction, or the record is refused. Reading past the end throws.
    // Fields that an old version lacks keep their values.
    virtual bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    virtual bool Save(const Ref<UEBinaryFile>& file);
    virtual void ExportToTxt(const Ref<UETextFile>& file);
    /// The form in the map's files, which differs from the above only for regions.
    virtual bool LoadClient(const Ref<UEBinaryFile>& file, uint32_t version);
    virtual bool SaveClient(const Ref<UEBinaryFile>& file);

protected:
    /// The kind's layout, for `Load` and `Save`.
    virtual bool Transfer(FieldTransfer& io);
    /// The id, the name and the data sets, which are a mask before version `listSince`.
    void TransferBase(FieldTransfer& io, uint32_t listSince);

    /// `CloneData` for a kind whose fields are all values.
    template <class Kind>
    static void CloneAll(Kind& self, const Ref<UEScnData>& other) {
        self.UEScnData::CloneData(other);
        if (const Ref<Kind> same = As<Kind>(other)) {
            const uint32_t id = self.ID;
            self = *same;
            self.ID = id;
        }
    }

private:
    ScnDataType mDatType;
};

/// Resets the parts, appends them to their pool and empties the list.
template <class Part>
void ReleaseParts(List<Ref<Part>>& parts, List<Ref<Part>>& pool) {
    for (const Ref<Part>& part : std::exchange(parts, {})) {
        if (!part)
            continue;
        part->Reset();
        pool.Add(part);
    }
}

} // namespace RUDavado
