#include "host/reflect/Registry.h"

#include "host/system/CallStack.h"

#include <algorithm>

#include <cxxabi.h>

namespace Host {
namespace {

/// Units are constructed before main and before other statics, on one thread.
constinit Tables::Unit* gPendingUnits = nullptr;

std::string BareName(std::string_view fullName) {
    const size_t separator = fullName.rfind("::");
    const bool isPlain = separator != std::string_view::npos && !fullName.ends_with('>');
    return std::string(isPlain ? fullName.substr(separator + 2) : fullName);
}

/// Splits at the commas outside all brackets.
std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> pieces;
    int depth = 0;
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        depth += (text[at] == '<' || text[at] == '(') - (text[at] == '>' || text[at] == ')');
        if (text[at] == ',' && depth == 0) {
            pieces.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    if (!text.empty())
        pieces.push_back(text.substr(start));
    return pieces;
}

/// Takes `prefix` and `suffix` off the text, when it has both.
bool Unwrap(std::string_view& text, std::string_view prefix, std::string_view suffix) {
    if (!text.starts_with(prefix) || !text.ends_with(suffix))
        return false;
    text = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    return true;
}

std::ptrdiff_t OffsetOf(const Tables::Base& base) {
    // No base is virtual, so the cast is only an addition and reads no object. The probe is aligned as strictly as
    // any class may ask, since the cast checks the alignment of the class it starts from.
    alignas(4096) static char probe;
    return static_cast<char*>(base.upcast(&probe)) - &probe;
}

/// Lists whose elements share one layout share their operations too.
Tables::Describer SharedListStorage(const Type& element) {
    switch (element.kind) {
    case TypeKind::Ref: return &Tables::DescribeList<List<RefBase>, true>;
    case TypeKind::Weak: return &Tables::DescribeList<List<WeakBase>, true>;
    default: return nullptr;
    }
}

} // namespace

Tables::Unit::Unit(Table<const char*> typeNames, const Type** types, Table<Class> classes, Table<Storage> storage)
    : typeNames(typeNames), types(types), classes(classes), storage(storage), next(std::exchange(gPendingUnits, this)) {
}

Registry::Access::Access() {
    // Never destroyed: static objects may ask for types while the process ends.
    static Registry* const registry = new Registry();
    mRegistry = registry;
    mLock = std::unique_lock(registry->mMutex);
    registry->LinkPendingUnits();
}

template <class T>
void Registry::AddScalar(TypeKind kind, const std::string& name) {
    Type& type = Intern(name);
    type.kind = kind;
    Tables::DescribeValue<T, true>(type);
    mByNative[typeid(T)] = &type;
    if constexpr (!std::is_same_v<T, bool>)
        mStorage["List<" + name + ">"] = &Tables::DescribeList<List<T>, true>;
}

Registry::Registry() {
    Intern("void").kind = TypeKind::Void;
    AddScalar<bool>(TypeKind::Bool, "bool");
    AddScalar<int8_t>(TypeKind::Int8, "int8");
    AddScalar<uint8_t>(TypeKind::UInt8, "uint8");
    AddScalar<int16_t>(TypeKind::Int16, "int16");
    AddScalar<uint16_t>(TypeKind::UInt16, "uint16");
    AddScalar<int32_t>(TypeKind::Int32, "int32");
    AddScalar<uint32_t>(TypeKind::UInt32, "uint32");
    AddScalar<int64_t>(TypeKind::Int64, "int64");
    AddScalar<uint64_t>(TypeKind::UInt64, "uint64");
    AddScalar<float>(TypeKind::Float, "float");
    AddScalar<double>(TypeKind::Double, "double");
    AddScalar<std::string>(TypeKind::String, "string");
    AddScalar<std::string_view>(TypeKind::StringView, "string_view");
    AddScalar<void*>(TypeKind::Address, "address");
    AddScalar<const Type*>(TypeKind::TypeValue, "type");
    AddStorage({"Optional<string>", &Tables::DescribeOptional<std::optional<std::string>, true>});
    AddStorage({"Event<void()>", &Tables::Callback<Event<void()>>::Describe});
}

void Registry::LinkPendingUnits() {
    const Tables::Unit* const units = std::exchange(gPendingUnits, nullptr);
    for (const Tables::Unit* unit = units; unit; unit = unit->next) {
        for (const Tables::Storage& storage : unit->storage)
            AddStorage(storage);
    }
    for (const Tables::Unit* unit = units; unit; unit = unit->next) {
        for (size_t i = 0; i < unit->typeNames.size(); ++i)
            unit->types[i] = Resolve(unit->typeNames[i]);
        for (const Tables::Class& row : unit->classes)
            Define(row);
    }
}

void Registry::AddStorage(const Tables::Storage& storage) {
    std::string_view name = storage.name;
    if (!mStorage.emplace(name, storage.describe).second)
        return;
    if (Unwrap(name, "Event<", ">")) {
        mStorage.emplace("Delegate<" + std::string(name) + ">", storage.describe);
    } else if (!name.ends_with('>')) {
        Type& record = Intern(name);
        record.kind = TypeKind::Record;
        storage.describe(record);
    }
}

void Registry::Define(const Tables::Class& row) {
    Type& type = Intern(row.type->fullName);
    type.kind = row.kind;
    type.scriptVisible = row.scriptVisible;
    type.byReference = row.byReference;
    if (row.kind == TypeKind::Enum) {
        type.element = row.underlying;
        type.size = type.element->size;
        type.value = type.element->value;
        type.trivial = true;
    } else {
        row.describe(type);
    }
    type.bases.clear();
    for (const Tables::Base& base : row.bases)
        type.bases.push_back({base.type, OffsetOf(base)});
    type.fields = row.fields;
    type.properties = row.properties;
    type.methods = row.methods;
    type.constructors = row.constructors;
    if (!row.constructors.empty() && !row.constructors[0].call)
        type.constructors = {row.constructors.rows + 1, row.constructors.count - 1};
    type.enumerators = row.enumerators;
    type.attributes = row.attributes;

    // Of two types with one bare name, the one nested less deeply has it, whatever the order of linking.
    mDefined[type.fullName] = &type;
    const auto rank = [](const Type* each) {
        return std::pair(std::ranges::count(each->fullName, ':'), each->fullName);
    };
    const Type*& holder = mByBareName[type.name];
    if (!holder || rank(&type) < rank(holder))
        holder = &type;
}

Type& Registry::Intern(std::string_view name) {
    Type*& type = mByName[std::string(name)];
    if (!type) {
        type = &mTypes.emplace_back();
        type->fullName = name;
        type->name = BareName(name);
    }
    return *type;
}

const Type* Registry::Resolve(std::string_view name) {
    if (name.starts_with('?'))
        return nullptr;
    if (const auto found = mByName.find(std::string(name)); found != mByName.end())
        return found->second;
    const size_t open = name.find('<');
    if (open == std::string_view::npos)
        return &Intern(name);

    Type composed;
    composed.name = composed.fullName = name;
    if (!Compose(composed, name.substr(0, open), name.substr(open + 1, name.size() - open - 2)))
        return nullptr;
    return &(Intern(name) = std::move(composed));
}

bool Registry::Compose(Type& type, std::string_view family, std::string_view inside) {
    static const std::map<std::string_view, TypeKind> kKinds = {
        {"Ref", TypeKind::Ref},           {"Weak", TypeKind::Weak},     {"Pointer", TypeKind::Pointer},
        {"List", TypeKind::List},         {"Array", TypeKind::Array},   {"Optional", TypeKind::Optional},
        {"OrderedMap", TypeKind::Map},    {"SortedMap", TypeKind::Map}, {"HashMap", TypeKind::Map},
        {"Delegate", TypeKind::Delegate}, {"Event", TypeKind::Event}};
    type.kind = kKinds.at(family);

    const auto storage = mStorage.find(type.fullName);
    Tables::Describer describe = storage == mStorage.end() ? nullptr : storage->second;
    if (type.kind == TypeKind::Delegate || type.kind == TypeKind::Event) {
        if (!describe)
            return false;
        describe(type);
        return ComposeCallback(type, type.kind == TypeKind::Event, inside);
    }

    const std::vector<std::string_view> parts = SplitList(inside);
    type.element = Resolve(type.kind == TypeKind::Map ? parts[1] : parts[0]);
    if (type.kind == TypeKind::Map)
        type.key = Resolve(parts[0]);
    else if (type.kind == TypeKind::Array)
        type.length = std::stoul(std::string(parts[1]));

    if (type.kind == TypeKind::Ref)
        describe = &Tables::DescribeValue<RefBase, true>;
    else if (type.kind == TypeKind::Weak)
        describe = &Tables::DescribeValue<WeakBase, true>;
    else if (type.kind == TypeKind::Pointer)
        describe = &Tables::DescribeValue<void*, true>;
    else if (type.kind == TypeKind::List && !describe && type.element)
        describe = SharedListStorage(*type.element);
    if (!describe || !type.element)
        return false;
    describe(type);
    return true;
}

bool Registry::ComposeCallback(Type& type, bool isEvent, std::string_view signature) {
    if (isEvent) {
        Tables::DescribeValue<EventBase, true>(type);
        type.delegate = nullptr;
        type.element = Resolve("Delegate<" + std::string(signature) + ">");
        type.signature = type.element->signature;
        return true;
    }

    // The result may itself be a callback, so the parameters are found from the end.
    size_t open = signature.size() - 1;
    for (int depth = 1; depth > 0;) {
        --open;
        depth += (signature[open] == ')') - (signature[open] == '(');
    }
    Tables::DescribeValue<DelegateBase, true>(type);
    type.event = nullptr;
    type.signature =
        ResolveSignature(signature.substr(0, open), signature.substr(open + 1, signature.size() - open - 2));
    return true;
}

Parameter Registry::ResolveParameter(std::string_view text) {
    Passing passing = Passing::Value;
    if (Unwrap(text, "const ", "&"))
        passing = Passing::ConstReference;
    else if (Unwrap(text, "", "&"))
        passing = Passing::Reference;
    else if (Unwrap(text, "Out<", ">"))
        passing = Passing::Out;
    else if (Unwrap(text, "InOut<", ">"))
        passing = Passing::InOut;
    return {"", Keep(Resolve(text)), passing, false};
}

Signature Registry::ResolveSignature(std::string_view result, std::string_view parameters) {
    std::vector<Parameter>& list = mParameterLists.emplace_back();
    for (const std::string_view parameter : SplitList(parameters))
        list.push_back(ResolveParameter(parameter));
    const Parameter answer = ResolveParameter(result);
    return {{list.data(), list.size()}, answer.type, answer.passing};
}

TypeRef Registry::Keep(const Type* type) {
    return {&mSlots.emplace_back(type)};
}

const Type* Registry::FromNative(const std::type_info& native) {
    if (const auto found = mByNative.find(native); found != mByNative.end())
        return found->second;

    // Classes local to a source or a function may share a name; a template's name is not one of ours.
    const std::string name = Demangle(native.name());
    const bool isNameable = name.find_first_of("(<") == std::string::npos;
    Type& type = isNameable ? Intern(name) : mTypes.emplace_back();
    if (!mDefined.contains(name)) {
        type.fullName = name;
        type.name = BareName(name);
        AddNativeBases(type, native);
    }
    return mByNative[native] = &type;
}

/// Gives a class without a table the bases that the compiler's own type information lists.
void Registry::AddNativeBases(Type& type, const std::type_info& native) {
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&native))
        type.bases.push_back({FromNative(*single->__base_type), 0});
    if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&native)) {
        for (const abi::__base_class_type_info& base : std::span(&several->__base_info[0], several->__base_count)) {
            if (base.__is_public_p() && !base.__is_virtual_p())
                type.bases.push_back({FromNative(*base.__base_type), base.__offset()});
        }
    }
    if (std::ranges::any_of(type.bases, [](const BaseClass& base) { return base.type->kind == TypeKind::Class; }))
        type.kind = TypeKind::Class;
}

const Type* Registry::FindDefined(const std::string& name) const {
    if (const auto found = mDefined.find(name); found != mDefined.end())
        return found->second;
    const auto found = mByBareName.find(name);
    return found == mByBareName.end() ? nullptr : found->second;
}

std::vector<const Type*> Registry::AllDefined() const {
    std::vector<const Type*> types;
    for (const auto& entry : mDefined)
        types.push_back(entry.second);
    return types;
}

} // namespace Host
