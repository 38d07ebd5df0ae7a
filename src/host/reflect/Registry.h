// The process's one table of types, which the generated units fill. For this folder only; any thread.
//
// Types are known by the names that tools/reflect gives them: "int32", "RUDavado::UEEntity",
// "List<Ref<RUDavado::UEEntity>>", "Delegate<void(const string&)>". A class can so be named where it is only declared.
#pragma once

#include "host/reflect/Tables.h"

#include <deque>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Host {

class Registry {
public:
    /// Holds the registry's lock for as long as it lives.
    class Access {
    public:
        Access();
        Registry* operator->() const { return mRegistry; }

    private:
        Registry* mRegistry;
        std::unique_lock<std::mutex> mLock;
    };

    const Type* FromNative(const std::type_info& native);
    /// Only the types that have a table.
    const Type* FindDefined(const std::string& name) const;
    std::vector<const Type*> AllDefined() const;

    /// Null for a name that holds a type without a description. An unknown class is Opaque.
    const Type* Resolve(std::string_view name);
    /// `result` is written as a parameter is: "const string&". A type without a description reads as null.
    Signature ResolveSignature(std::string_view result, std::string_view parameters);
    /// A TypeRef that stays valid.
    TypeRef Keep(const Type* type);

private:
    Registry();

    template <class T>
    void AddScalar(TypeKind kind, const std::string& name);
    void LinkPendingUnits();
    void AddStorage(const Tables::Storage& storage);
    void Define(const Tables::Class& row);
    Type& Intern(std::string_view name);
    bool Compose(Type& type, std::string_view family, std::string_view inside);
    bool ComposeCallback(Type& type, bool isEvent, std::string_view signature);
    Parameter ResolveParameter(std::string_view text);
    void AddNativeBases(Type& type, const std::type_info& native);

    std::deque<Type> mTypes;
    std::deque<const Type*> mSlots;
    std::deque<std::vector<Parameter>> mParameterLists;
    std::unordered_map<std::string, Type*> mByName;
    std::unordered_map<std::type_index, const Type*> mByNative;
    std::unordered_map<std::string, Tables::Describer> mStorage;
    std::map<std::string, const Type*> mDefined;
    std::unordered_map<std::string, const Type*> mByBareName;
    std::mutex mMutex;
};

} // namespace Host
