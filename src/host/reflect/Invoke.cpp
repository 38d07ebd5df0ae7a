#include "host/reflect/Invoke.h"

#include "host/text/Numbers.h"

#include <algorithm>

namespace Host {
namespace {

/// Calls the method, and shows `use` the address of its result.
void Call(const Method& method, void* self, void** arguments, const auto& use) {
    const Type* type = method.signature.result;
    if (method.signature.resultPassing != Passing::Value || type->kind == TypeKind::Void) {
        void* referred = nullptr;
        method.call(self, arguments, &referred);
        use(referred);
        return;
    }
    std::vector<std::max_align_t> storage(type->size / sizeof(std::max_align_t) + 1);
    method.call(self, arguments, storage.data());
    const std::unique_ptr<void, void (*)(void*)> result(storage.data(), type->value.destroy);
    use(result.get());
}

void CallAndDiscard(const Method& method, void* self, void** arguments) {
    Call(method, self, arguments, [](void*) {});
}

bool CanBeParsed(const Type* type) {
    if (type->kind == TypeKind::Optional)
        return CanBeParsed(type->element);
    return type->IsNumber() || type->kind == TypeKind::Bool || type->kind == TypeKind::Enum ||
           type->kind == TypeKind::String || type->kind == TypeKind::StringView;
}

bool CanReceive(const Method& method) {
    const Table<Parameter>& parameters = method.signature.parameters;
    if (method.isStatic)
        return false;
    return parameters.empty() ||
           (CanBeParsed(parameters[0].type) && (parameters.size() == 1 || parameters[1].hasDefault));
}

/// The most derived class decides. Among its overloads, one that takes the argument goes first when there is one.
const Method* FindReceiver(const Type* type, std::string_view name, bool hasArgument, const Type*& owner) {
    const Method* found = nullptr;
    for (const Method& method : type->methods) {
        if (name == method.name && CanReceive(method) && (!found || found->signature.parameters.empty() == hasArgument))
            found = &method;
    }
    owner = type;
    for (auto base = type->bases.begin(); !found && base != type->bases.end(); ++base)
        found = FindReceiver(base->type, name, hasArgument, owner);
    return found;
}

template <class T>
bool StoreIfAny(void* address, const std::optional<T>& parsed) {
    if (parsed)
        *static_cast<T*>(address) = *parsed;
    return parsed.has_value();
}

} // namespace

bool CallByName(Object& receiver, std::string_view method, const std::optional<std::string>& argument) {
    const Type& type = receiver.GetType();
    const Type* owner = nullptr;
    const Method* found = FindReceiver(&type, method, argument.has_value(), owner);
    if (!found)
        return false;

    const Table<Parameter>& parameters = found->signature.parameters;
    std::vector<void*> arguments(parameters.size());
    std::optional<Value> first;
    if (!parameters.empty() && (argument || !parameters[0].hasDefault)) {
        arguments[0] = first.emplace(parameters[0].type).Address();
        if (argument && !ParseValue(parameters[0].type, arguments[0], *argument))
            throw Error("'" + *argument + "' is no " + parameters[0].type->name);
    }
    CallAndDiscard(*found, static_cast<char*>(dynamic_cast<void*>(&receiver)) + *type.OffsetOf(owner),
                   arguments.data());
    return true;
}

Value GetProperty(const Property& property, void* self) {
    if (!property.getter || !property.type->value.assign)
        throw Error(std::string("the property ") + property.name + " cannot be read");
    Value value(property.type);
    Call(*property.getter, self, nullptr, [&](void* result) { property.type->value.assign(value.Address(), result); });
    return value;
}

void SetProperty(const Property& property, void* self, void* value) {
    const Type* taken = property.setter ? property.setter->signature.parameters[0].type.Get() : nullptr;
    std::string_view view;
    if (taken && taken->kind == TypeKind::StringView && property.type->kind == TypeKind::String)
        value = &(view = *static_cast<std::string*>(value));
    else if (taken != property.type)
        throw Error(std::string("the property ") + property.name + " cannot be set to a " + property.type->name);
    CallAndDiscard(*property.setter, self, &value);
}

bool TrySetInteger(const Type* type, void* address, int64_t number) {
    uint64_t narrowed = 0;
    type->SetInteger(&narrowed, number);
    const bool fits = type->GetInteger(&narrowed) == number && (type->GetNumber(&narrowed) < 0) == (number < 0);
    if (fits)
        type->SetInteger(address, number);
    return fits;
}

bool ParseValue(const Type* type, void* address, std::string_view text) {
    switch (type->kind) {
    case TypeKind::String: return StoreIfAny<std::string>(address, std::string(text));
    case TypeKind::StringView: return StoreIfAny<std::string_view>(address, text);
    case TypeKind::Bool: return StoreIfAny(address, Text::ParseBool(text));
    case TypeKind::Float: return StoreIfAny(address, Text::ParseFloat(text));
    case TypeKind::Double: return StoreIfAny(address, Text::ParseDouble(text));
    case TypeKind::UInt64: return StoreIfAny(address, Text::ParseULong(text));
    case TypeKind::Optional: return ParseValue(type->element, type->optional->emplace(address), text);
    default: break;
    }
    if (const Enumerator* enumerator = type->FindEnumerator(text)) {
        type->SetInteger(address, enumerator->value);
        return true;
    }
    const std::optional<int64_t> number = Text::ParseLong(text);
    return number && (type->IsInteger() || type->kind == TypeKind::Enum) && TrySetInteger(type, address, *number);
}

} // namespace Host
