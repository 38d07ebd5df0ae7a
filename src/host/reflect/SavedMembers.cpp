#include "host/reflect/SavedMembers.h"

#include "host/object/HostObject.h"
#include "host/object/Watched.h"
#include "host/reflect/Invoke.h"

namespace Host {

std::vector<SavedMember> SavedMember::Of(const Type* type) {
    std::vector<SavedMember> members;
    Collect(type, 0, members);
    return members;
}

void SavedMember::Collect(const Type* type, std::ptrdiff_t offset, std::vector<SavedMember>& members) {
    for (const BaseClass& base : type->bases)
        Collect(base.type, offset + base.offset, members);
    for (const Field& field : type->fields) {
        if (field.saved)
            members.push_back({&field, nullptr, offset});
    }
    for (const Property& property : type->properties) {
        if (property.saved)
            members.push_back({nullptr, &property, offset});
    }
}

void SavedMember::Read(const void* self, const std::function<void(const void*)>& use) const {
    void* owner = static_cast<char*>(const_cast<void*>(self)) + mOwnerOffset;
    if (mField)
        use(mField->Address(owner));
    else
        use(GetProperty(*mProperty, owner).Address());
}

void SavedMember::Change(void* self, const std::function<void(void*)>& change) const {
    void* owner = static_cast<char*>(self) + mOwnerOffset;
    if (mField) {
        // Also where the change stops part of the way.
        if (mField->watched)
            FieldChanges::Note();
        return change(mField->Address(owner));
    }
    const Value value = GetProperty(*mProperty, owner);
    change(value.Address());
    SetProperty(*mProperty, owner, value.Address());
}

std::vector<std::pair<const void*, void*>> MapEntries(const Type* type, const void* map) {
    std::vector<std::pair<const void*, void*>> entries;
    const MapOps::Visitor collect = [](void* list, const void* key, void* value) {
        static_cast<decltype(entries)*>(list)->emplace_back(key, value);
    };
    type->map->forEach(const_cast<void*>(map), collect, &entries);
    return entries;
}

bool IsSavedInPlace(const Type* objectClass) {
    return objectClass->kind == TypeKind::Class && !objectClass->IsA(TypeOf<HostObject>()) &&
           !SavedMember::Of(objectClass).empty();
}

} // namespace Host
