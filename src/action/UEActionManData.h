#pragma once

#include "action/UEEntityActionData.h"

namespace RUDavado {

/// The named actions of a model: the last block of its model data, which owns it. Main thread only.
class UEActionManData : public Object {
public:
    /// In the order of the file.
    List<Ref<UEEntityActionData>> ActionList;
    /// Null for data that models share.
    Weak<UEEntityModel> Parent;

    void InitClass(const Ref<UEEntityModel>& model) { Parent = model; }
    /// A recycled record, or a new one.
    static Ref<UEEntityActionData> GetEntityActionData();
    /// Recycles the records.
    void ClearActionLst();
    void OnResetClass();

    // These answer false when the file is not open in that direction, and when a record cannot be read. Readers throw
    // for data that ends early.
    bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    bool LoadText(const Ref<UEEditTextFile>& file, uint32_t version);
    bool Save(const Ref<UEBinaryFile>& file);
    bool SaveText(const Ref<UEEditTextFile>& file);
    bool Transfer(KeyedTransfer io);

    // Each answers the first match, or null.
    Ref<UEEntityActionData> GetActionInListByIndex(int index) const;
    Ref<UEEntityActionData> GetActionByName(const std::string& name) const;
    Ref<UEEntityActionData> GetActionInListByHashCode(uint32_t hash) const;

    /// Preloads the first action whose name ends with `name`. True when there is none.
    bool PreLoadData(const std::string& name, LOAD_ASYNC loadtype);
    /// The effects of each action that has any. An unnamed action is keyed "null".
    OrderedMap<std::string, List<std::string>> GetActionEffectRefDic() const;

    // For editing tools

    List<std::string> GetActionNameList() const;
    /// A name once for each occurrence after its first.
    List<std::string> GetTheSameNameLst() const;
    Ref<UEEntityActionData> AddAction(const Ref<UELogicActionBar>& bar);
    /// Answers the index to select next.
    int RemoveAction(int index);
    /// These two append copies.
    bool CloneData(const Ref<UEActionManData>& other);
    Ref<UEEntityActionData> CloneData(int index);

    /// Compares names by the keys of their characters. Unnamed and missing actions come last.
    static int IncSortAction(const Ref<UEEntityActionData>& left, const Ref<UEEntityActionData>& right);
    static int DecSortAction(const Ref<UEEntityActionData>& left, const Ref<UEEntityActionData>& right);
    /// Letters sort without case, and Chinese characters after them by the initial of their pinyin.
    static int GetSpellByOneChar(char16_t c);

private:
    /// From the cache, and bound to this list's model.
    Ref<UEEntityActionData> TakeRecord() const;
};

} // namespace RUDavado
