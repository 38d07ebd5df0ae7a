#include "host/reflect/Cloner.h"

#include "host/reflect/SavedMembers.h"

namespace Host {
namespace {

/// Whether assigning the whole value does just what copying its saved members would.
bool IsAssignedWhole(const Type* type) {
    switch (type->kind) {
    case TypeKind::Ref:
    case TypeKind::Weak:
    case TypeKind::Map: return false;
    case TypeKind::List:
    case TypeKind::Array:
    case TypeKind::Optional: return IsAssignedWhole(type->element);
    case TypeKind::Class:
    case TypeKind::Record: break;
    default: return true;
    }
    if (!type->trivial || !type->value.assign)
        return false;
    size_t savedBytes = 0;
    for (const Field& field : type->fields)
        savedBytes += field.saved && IsAssignedWhole(field.type) ? field.type->size : 0;
    return savedBytes == type->size;
}

} // namespace

void Cloner::CopySavedFields(const Object& original, Object& twin) {
    CopyMembers(&original.GetType(), dynamic_cast<const void*>(&original), dynamic_cast<void*>(&twin));
}

void Cloner::CopyMembers(const Type* type, const void* from, void* to) {
    for (const SavedMember& member : SavedMember::Of(type)) {
        member.Read(from, [&](const void* source) {
            member.Change(to, [&](void* target) { Copy(member.GetType(), source, target); });
        });
    }
}

void Cloner::Copy(const Type* type, const void* from, void* to) {
    if (IsAssignedWhole(type))
        return type->value.assign(to, from);

    void* source = const_cast<void*>(from);
    switch (type->kind) {
    case TypeKind::Ref:
    case TypeKind::Weak: return type->SetObject(to, Remap(type->GetObject(from), type->kind == TypeKind::Ref));
    case TypeKind::Map: return CopyMap(type, from, to);
    case TypeKind::Optional:
        if (const void* held = type->optional->get(source))
            return Copy(type->element, held, type->optional->emplace(to));
        return type->optional->reset(to);
    case TypeKind::List:
        type->list->resize(to, 0);
        type->list->resize(to, type->Count(from));
        [[fallthrough]];
    case TypeKind::Array:
        for (size_t i = 0; i < type->Count(from); ++i)
            Copy(type->element, type->At(source, i), type->At(to, i));
        return;
    default: return CopyMembers(type, from, to);
    }
}

void Cloner::CopyMap(const Type* type, const void* from, void* to) {
    type->map->clear(to);
    for (const auto& [key, value] : MapEntries(type, from)) {
        const Value twinKey(type->key);
        Copy(type->key, key, twinKey.Address());
        Copy(type->element, value, type->map->insert(to, twinKey.Address()));
    }
}

Object* Cloner::Remap(Object* original, bool isOwned) {
    if (const auto found = mTwins.find(original); found != mTwins.end())
        return found->second;
    if (!original || !isOwned || !IsSavedInPlace(&original->GetType()))
        return original;

    const Ref<Object> twin = original->GetType().Create();
    if (!twin)
        throw Error(original->GetType().fullName + " cannot be cloned: it needs a default constructor in a header");
    mMade.push_back(twin);
    AddTwin(*original, *twin);
    CopySavedFields(*original, *twin);
    return twin.Get();
}

} // namespace Host
