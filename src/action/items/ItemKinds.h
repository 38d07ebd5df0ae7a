#pragma once

#include "action/UEActionBase.h"

namespace RUDavado {

/// The record class and the runtime class of one item type.
struct ItemKind {
    UEActionDataType type;
    const Type* (*recordClass)();
    Ref<UEActionData> (*newRecord)();
    Ref<UEActionBase> (*newAction)();

    // Null when there is none.
    static const ItemKind* Find(UEActionDataType type);
    static const ItemKind* FindByRecordClass(const Type* recordClass);
};

} // namespace RUDavado
