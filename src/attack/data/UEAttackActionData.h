#pragma once

#include "attack/data/UEAttackActionComponentData.h"

namespace RUDavado {

/// The contents of an ".att.bytes" file: the components of one attack presentation. The resource manager shares one
/// among all presentations of the asset, which only read it. Main thread only.
class UEAttackActionData : public Object {
public:
    List<Ref<UEAttackActionComponentData>> LstData;

    /// Null when the file cannot be read.
    static Ref<UEAttackActionData> LoadAttackActionDataByPathForEdit(const std::string& path);

    /// Throws when the data ends early. The operations below answer false instead.
    bool Load(const Ref<UEBinaryFile>& fs, uint32_t maxVersion);
    bool LoadData(const Bytes& bytes);
    bool LoadData(const std::string& path);
    /// From a text asset. A failure is logged with `name`, and leaves it empty.
    bool LoadDataFromBytes(const std::string& name, const Ref<Object>& obj);
    /// Always writes the newest version.
    bool Save(const Ref<UEBinaryFile>& fs);
    /// `name` is an asset name.
    bool SaveData(const std::string& name);
    bool CloneData(const Ref<UEAttackActionData>& other);
    /// Gives the records back to their free lists.
    void OnResetClass();

    uint32_t Version() const { return mVersion; }
    /// Changes whenever the records are given back, after which they may serve another asset.
    uint32_t Generation() const { return mGeneration; }

    /// Null for a type that is no kind of component.
    Ref<UEAttackActionComponentData> AddComponent(UEAttackActionType type);
    int GetComponentCount() const { return LstData.Count(); }
    // These answer null for an index out of range.
    Ref<UEAttackActionComponentData> GetComponent(int index) const;
    Ref<UEAttackActionComponentData> DelComponent(int index);
    template <class T>
    List<Ref<T>> GetComponent() const {
        List<Ref<T>> records;
        for (const Ref<UEAttackActionComponentData>& record : LstData) {
            if (const Ref<T> match = As<T>(record))
                records.Add(match);
        }
        return records;
    }
    /// Every effect that the components name.
    List<std::string> GetAttackActionEffectRefLst() const;

private:
    bool LoadAndClose(const Ref<UEBinaryFile>& fs);

    uint32_t mVersion = 0;
    uint32_t mGeneration = 1;
    /// Why the last read failed, for a log line that names the file.
    std::string mReadError;
};

} // namespace RUDavado
