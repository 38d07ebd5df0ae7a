#pragma once

#include "model/data/UEModelCompData.h"

namespace RUDavado {

class UEActionManData;
class UEModelAABBData;

struct UEModelDataVersion {
    /// What writers write, and the highest that readers accept.
    static constexpr uint32_t MODEL_DATA_VERSION = 34;
    static constexpr uint32_t SKIN_DATA_VERSION = 1;
    static constexpr uint32_t ATTACKACTION_DATA_VERSION = 15;
};

/// The first of `items` whose class is `T` itself, or null.
template <class T, class Base, class Allocator>
Ref<T> FirstOfExactClass(const List<Ref<Base>, Allocator>& items) {
    for (const Ref<Base>& item : items) {
        const Base* object = item.Get();
        if (object && typeid(*object) == typeid(T))
            return As<T>(item);
    }
    return nullptr;
}

/// A model data file (".mod.bytes") in memory: the scale, a record for each part, the bounds and the actions. The
/// resource manager parses a file once, and all its models share the result without changing it. Main thread only.
class UEModelData : public Object {
public:
    UEModelData();
    ~UEModelData() override;

    /// Answers `asset` itself when it is model data, and otherwise parses a text asset. Null on failure.
    static Ref<UEModelData> LoadData(const std::string& name, const Ref<Object>& asset,
                                     const Ref<UEEntityModel>& model);

    /// The model that an editing tool has set the data up for. Null for shared data.
    Weak<UEEntityModel> ModelImplement;

    float Scale() const { return mScale; }
    void Scale(float scale) { mScale = scale; }
    uint32_t Version() const { return mVersion; }
    /// Grouped by part type, as in the file.
    const List<Ref<UEModelCompData>>& ListComponent() const { return mListObjectComponent; }
    void ListComponent(const List<Ref<UEModelCompData>>& records) { mListObjectComponent = records; }
    const Ref<UEModelAABBData>& AABBInfo() const { return mAABBInfo; }
    void AABBInfo(const Ref<UEModelAABBData>& bounds) { mAABBInfo = bounds; }
    const Ref<UEActionManData>& GetActionManData() const { return mActionData; }
    /// The effects of each action that has any. Absent before `InitClass`.
    std::optional<OrderedMap<std::string, List<std::string>>> GetActionEffectRefDic() const;

    int GetDataCount() const { return mListObjectComponent.Count(); }
    List<Ref<UEModelCompData>> GetModelCompDataLst(UEMODEL_TYPE type) const;
    /// Null when there is none at `index`, or it is no `T`.
    template <class T>
    Ref<T> GetCompDataByIndex(int index) const {
        return mListObjectComponent.HasIndex(index) ? As<T>(mListObjectComponent[index]) : nullptr;
    }
    /// The first record of exactly that class.
    template <class T>
    Ref<T> GetModelData() const {
        return FirstOfExactClass<T>(mListObjectComponent);
    }

    /// Comes before loading.
    void InitClass(const Ref<UEEntityModel>& model);
    /// Gives the records back to their caches.
    void Release();
    void OnResetClass();

    /// Logs what goes wrong.
    bool LoadDataFromBytes(const std::string& name, const Ref<Object>& asset);
    // These throw for damaged data.
    bool LoadDataByBytes(const Bytes& bytes);
    bool Load(const Ref<UEBinaryFile>& file);
    bool LoadText(const Ref<UEEditTextFile>& file);
    bool LoadComp(const Ref<UEBinaryFile>& file, uint32_t version, UEMODEL_TYPE type);

    // For editing tools. Writers always write the newest version.

    bool Save(const Ref<UEBinaryFile>& file);
    bool SaveText(const Ref<UEEditTextFile>& file);
    bool SaveComp(const Ref<UEBinaryFile>& file, UEMODEL_TYPE type);
    bool LoadModelByPath(const std::string& path);
    bool LoadModelByPathAsText(const std::string& path);
    bool SaveModelByPath(const std::string& path);
    bool SaveModelByPathAsText(const std::string& path);
    static Ref<UEModelData> LoadModelDataByPathForEdit(const std::string& path);
    static Ref<UEModelData> LoadModelDataByPathAsText(const std::string& path);

    /// Appends an empty record. Null for a type that has none.
    Ref<UEModelCompData> AddModelCompData(UEMODEL_TYPE type);
    void AddCompData(const Ref<UEModelCompData>& record);
    void DelData(int index);
    bool CanAddCompData(const Ref<UEModelCompData>& record) const;
    /// Appends copies of the other's records and actions, and takes its scale and bounds.
    bool CloneData(const Ref<UEModelData>& other);
    void PlayAnimByClipNameInEditor(const std::string& clip);

private:
    bool Transfer(KeyedTransfer file);
    bool TransferRecords(KeyedTransfer io, UEMODEL_TYPE type);

    uint32_t mVersion = 0;
    float mScale = 1;
    List<Ref<UEModelCompData>> mListObjectComponent;
    Ref<UEModelAABBData> mAABBInfo;
    Ref<UEActionManData> mActionData;
};

} // namespace RUDavado
