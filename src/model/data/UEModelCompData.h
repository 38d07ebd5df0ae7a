#pragma once

#include "core/Prelude.h"
#include "model/ModelTypes.h"

namespace RUDavado {

class KeyedTransfer;
class UEBinaryFile;
class UEEditTextFile;
class UEEntityModel;
class UEModelData;

/// Base of the records of a model data file, each of which describes one part of the model. The model data owns them.
/// Main thread only.
class UEModelCompData : public Object {
public:
    explicit UEModelCompData(UEMODEL_TYPE type) : mType(type) {}

    /// Null for a type that has no records.
    static Ref<UEModelCompData> CreateModelCompData(UEMODEL_TYPE type);

    /// Null while the record is pooled.
    Weak<UEModelData> ModelData;

    UEMODEL_TYPE ModelType() const { return mType; }
    /// The part's asset path. Unless a record says otherwise, setting it goes through `CheckName`.
    virtual const std::string& Name() const { return mName; }
    virtual void Name(const std::string& name);
    /// Refuses the path of a source model: one that contains "Fbx" or "fbx".
    void CheckName(const std::string& name);
    /// A file may hold several records of this class.
    virtual bool CanMulity() const { return mCanMulity; }
    virtual void CanMulity(bool canMulity) { mCanMulity = canMulity; }

    /// The model that an editing tool has set the data up for.
    template <class T>
    Ref<T> GetEntityModel() const {
        return As<T>(EditedModel());
    }

    // False when the file is not open in that direction. Damaged data throws.
    virtual bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    virtual bool LoadText(const Ref<UEEditTextFile>& file, uint32_t version);
    virtual bool Save(const Ref<UEBinaryFile>& file);
    virtual bool SaveText(const Ref<UEEditTextFile>& file);
    /// The record's layout, for all four.
    virtual void Transfer(KeyedTransfer& io);

    /// Some kinds answer false for a record of another class.
    virtual bool CloneData(const UEModelCompData& other);
    virtual void ReleaseData();
    virtual void OnResetClass();

protected:
    std::string mName;

private:
    Ref<UEEntityModel> EditedModel() const;
    bool TransferIfOpen(KeyedTransfer io);

    UEMODEL_TYPE mType;
    bool mCanMulity = false;
};

/// The part type that a record class is tagged with.
struct UEModelTypeNameAttribute {
    /// `NONE` for a class without a tag of its own.
    static UEMODEL_TYPE GetTypeFlagByType(const Type* type);
    static UEMODEL_TYPE GetTypeFlag(const Ref<Object>& object);
};

} // namespace RUDavado
