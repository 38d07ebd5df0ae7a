#pragma once

#include "attack/data/AttackTypes.h"
#include "core/Prelude.h"
#include "host/object/List.h"
#include "host/object/Ref.h"

namespace RUDavado {

class FieldTransfer;
class UEAttackActionCompImplement;
class UEBinaryFile;
class UESoundParam;

/// Base of the records of an attack asset, which owns them. Main thread only.
class UEAttackActionComponentData : public Object {
public:
    /// Null for a type that is no kind of component.
    static Ref<UEAttackActionComponentData> CreateAttackActionData(UEAttackActionType type);

    Ref<UESoundParam> Sound;
    /// What plays the record. Set in editor mode only.
    Weak<UEAttackActionCompImplement> Implement;

    UEAttackActionType AttackType() const { return mAttackType; }

    /// Back to the defaults of its kind.
    virtual void OnResetClass();
    /// Also drops the sound.
    virtual void Release();
    /// False for null and for a record of another kind.
    virtual bool CloneData(const Ref<UEAttackActionComponentData>& data);
    /// Always writes the newest layout.
    virtual bool Save(const Ref<UEBinaryFile>& fs);
    /// Throws when the data ends early, or has a name that must be known and is not.
    virtual bool Load(const Ref<UEBinaryFile>& fs, uint32_t version);
    /// Empty names included.
    virtual List<std::string> GetEffectPathName() const;

protected:
    explicit UEAttackActionComponentData(UEAttackActionType type);

    /// What follows the sound in the file.
    virtual void TransferFields(FieldTransfer& io) = 0;

private:
    bool Transfer(FieldTransfer io);

    UEAttackActionType mAttackType;
};

/// Tells editing tools which kind a record class stands for.
class UEAttackActionTypeNameAttribute {
public:
    explicit UEAttackActionTypeNameAttribute(UEAttackActionType type) : mType(type) {}

    UEAttackActionType ActTypeName() const { return mType; }

    // These go by the exact class, and answer `None` for one that is no record.
    static UEAttackActionType GetTypeFlag(const Ref<Object>& object);
    static UEAttackActionType GetTypeFlagByType(const std::type_info& classType);

private:
    UEAttackActionType mType;
};

} // namespace RUDavado
