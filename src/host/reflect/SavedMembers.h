// One view of a class's UE_SAVED fields and properties, for the loader and the cloner.
#pragma once

#include "host/reflect/Type.h"

#include <functional>

namespace Host {

class SavedMember {
public:
    /// Those of the bases come first; within a class, fields come before properties.
    static std::vector<SavedMember> Of(const Type* type);

    const char* Name() const { return mField ? mField->name : mProperty->name; }
    const Type* GetType() const { return mField ? mField->type : mProperty->type; }

    // `self` is the address of the whole object.
    void Read(const void* self, const std::function<void(const void* value)>& use) const;
    /// A property's value is fetched, changed and set again.
    void Change(void* self, const std::function<void(void* value)>& change) const;

private:
    SavedMember(const Field* field, const Property* property, std::ptrdiff_t ownerOffset)
        : mField(field), mProperty(property), mOwnerOffset(ownerOffset) {}
    static void Collect(const Type* type, std::ptrdiff_t offset, std::vector<SavedMember>& members);

    const Field* mField;
    const Property* mProperty;
    std::ptrdiff_t mOwnerOffset;
};

/// The addresses of each key and value of a map, in its order.
std::vector<std::pair<const void*, void*>> MapEntries(const Type* type, const void* map);

/// Whether a saved Ref to an object of this class holds it as a part, which is written and cloned with its owner.
/// Scene objects, components and assets are only referred to.
bool IsSavedInPlace(const Type* objectClass);

} // namespace Host
