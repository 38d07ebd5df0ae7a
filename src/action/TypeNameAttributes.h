#pragma once

// How editing tools tell the kinds of item apart, and what they call them.

#include "action/UEActionDef.h"

namespace RUDavado {

/// Marks a record class with its item type.
class UEActionDataTypeNameAttribute {
public:
    explicit UEActionDataTypeNameAttribute(UEActionDataType type) : _actype(type) {}

    UEActionDataType ActTypeName() const { return _actype; }

    // These go by the exact class, and answer `None` for one that is no item record.
    static UEActionDataType GetTypeFlag(const Ref<Object>& object);
    static UEActionDataType GetActionDataFlagByType(const Type* classType);
    static LabelTable GetActionTypeName();

private:
    UEActionDataType _actype;
};

/// The same for runtime kinds.
class UEActionTypeNameAttribute {
public:
    explicit UEActionTypeNameAttribute(UEActionType type) : _actype(type) {}

    UEActionType ActTypeName() const { return _actype; }

    // No class is marked, so these answer `None`.
    static UEActionType GetTypeFlag(const Ref<Object>& object) { return UEActionType::None; }
    static UEActionType getTypeFlagByType(const Type* classType) { return UEActionType::None; }
    static LabelTable GetActionTypeName();

private:
    UEActionType _actype;
};

} // namespace RUDavado
