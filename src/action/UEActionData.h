#pragma once

#include "action/ActionTypes.h"
#include "core/Prelude.h"
#include "resource/UEResourceDef.h"

namespace RUDavado {

class KeyedTransfer;
class UEBinaryFile;
class UEEditTextFile;
class UEEntityActionData;

/// Base of the records of timed items: what an action does, and when. The action record owns it, and it is only read
/// while actions play. Take one from `UEMonoHelperUtil::GetActionDataClass`. Main thread only.
class UEActionData : public Object {
public:
    /// Null for a type without a record class.
    static Ref<UEActionData> CreateActionData(UEActionDataType type);

    /// Seconds on the action's clock.
    float TriggerTime = 0;
    /// Effects and attacks play at the normal level, whatever the request's.
    bool CanPlayIgnoreAll = false;

    UEActionDataType ActionType() const { return mActionType; }
    UEActionDataType GetActionType() const { return mActionType; }
    void InitClass(const Ref<UEEntityActionData>& owner) { mEntityActionData = owner; }
    Ref<UEEntityActionData> GetEntityActionData() const { return mEntityActionData; }

    // These answer false when the file is not open in that direction. Readers throw for data that ends early.
    bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    bool LoadText(const Ref<UEEditTextFile>& file, uint32_t version);
    bool Save(const Ref<UEBinaryFile>& file);
    bool SaveText(const Ref<UEEditTextFile>& file);
    bool Transfer(KeyedTransfer io);

    /// Makes it like a new record.
    virtual void OnResetClass();
    /// Asks for the assets that the item will need.
    virtual bool PreLoadData(LOAD_ASYNC loadType);
    /// False for a source of another class. The owner is not copied.
    virtual bool CloneData(const UEActionData& source);

protected:
    explicit UEActionData(UEActionDataType type) : mActionType(type) {}

    /// The fields that follow the head.
    virtual void TransferFields(KeyedTransfer& io);

    /// `CloneData` of every field of `Record`, which is this record's class.
    template <class Record>
    bool CopyFields(const UEActionData& source) {
        const auto* other = dynamic_cast<const Record*>(&source);
        if (!other)
            return false;
        const Weak<UEEntityActionData> owner = mEntityActionData;
        static_cast<Record&>(*this) = *other;
        mEntityActionData = owner;
        return true;
    }

private:
    UEActionDataType mActionType;
    Weak<UEEntityActionData> mEntityActionData;
};

} // namespace RUDavado
