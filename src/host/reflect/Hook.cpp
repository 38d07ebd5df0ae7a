#include "host/reflect/Hook.h"

#include "host/object/MainThread.h"
#include "host/reflect/Registry.h"
#include "host/reflect/Weave.h"
#include "host/text/Strings.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace Host {

struct Weave::Entry {
    const Site* site;
    unsigned char* mode;
    uint32_t id;
    std::unique_ptr<HookedMethod> method; ///< made when first asked for
    bool answersReference;
    /// What a method that answers a reference answers while it is replaced.
    std::unique_ptr<Value> keptResult;
};

namespace {

using Weave::Entry;

constinit Weave::Unit* gUnits = nullptr;
constinit HookHandler gHandler = nullptr;
/// The innermost call whose script function is running.
constinit const Weave::Call* gRunning = nullptr;

/// 32-bit FNV-1a.
uint32_t HashName(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const unsigned char byte : name)
        hash = (hash ^ byte) * 16777619u;
    return hash;
}

struct Index {
    std::deque<std::vector<Entry>> entries;
    std::vector<Entry*> byName;
    std::unordered_map<uint32_t, Entry*> byId;

    Index() {
        for (Weave::Unit* unit = gUnits; unit; unit = unit->next) {
            std::vector<Entry>& ofUnit = entries.emplace_back(unit->count);
            unit->entries = ofUnit.data();
            for (unsigned i = 0; i < unit->count; ++i) {
                ofUnit[i].site = unit->sites + i;
                ofUnit[i].mode = unit->modes + i;
                byName.push_back(&ofUnit[i]);
            }
        }
        std::ranges::sort(byName, {}, [](const Entry* entry) { return std::string_view(entry->site->fullName); });
        // Of two names with one hash, the later takes the next free number.
        for (Entry* entry : byName) {
            entry->id = HashName(entry->site->fullName);
            while (entry->id == 0 || !byId.emplace(entry->id, entry).second)
                ++entry->id;
        }
    }
};

Index& GetIndex() {
    // Never destroyed: woven methods run until the process ends.
    static Index* const index = new Index();
    return *index;
}

Entry* FindEntry(uint32_t id) {
    const auto found = GetIndex().byId.find(id);
    return found == GetIndex().byId.end() ? nullptr : found->second;
}

const Type* DescribeResult(Registry::Access& registry, const Type* type, Passing passing) {
    if (!type || type->kind == TypeKind::StringView)
        return nullptr;
    const bool isClass =
        type->kind == TypeKind::Class || type->kind == TypeKind::Record || type->kind == TypeKind::Opaque;
    if (isClass && passing != Passing::Value && (passing != Passing::ConstReference || !type->value.construct))
        return registry->Resolve("Pointer<" + type->fullName + ">");
    return type->kind == TypeKind::Void || type->value.construct ? type : nullptr;
}

const HookedMethod& Describe(Entry& entry) {
    if (entry.method)
        return *entry.method;

    const std::string_view fullName = entry.site->fullName;
    const size_t open = fullName.find('(');
    const std::string name(fullName.substr(0, open));
    Registry::Access registry;
    Signature signature =
        registry->ResolveSignature(entry.site->result, fullName.substr(open + 1, fullName.rfind(')') - open - 1));
    entry.answersReference = signature.resultPassing != Passing::Value;
    signature.result = registry->Keep(DescribeResult(registry, signature.result, signature.resultPassing));
    signature.resultPassing = Passing::Value;

    const Type* owner = registry->Resolve(name.substr(0, name.rfind("::")));
    entry.method.reset(new HookedMethod{entry.id, name, std::string(fullName), owner, entry.site->isStatic, signature});
    return *entry.method;
}

/// Whether `query` is `name` with some of its leading namespaces left out.
bool IsNameOf(std::string_view name, std::string_view query) {
    return name.ends_with(query) && (name.size() == query.size() || name[name.size() - query.size() - 1] == ':');
}

} // namespace

__thread const unsigned char* Weave::tPass = nullptr;

Weave::Unit::Unit(const Site* sites, unsigned char* modes, unsigned count)
    : sites(sites), modes(modes), count(count), next(std::exchange(gUnits, this)) {}

Weave::Call::Call(Unit& unit, unsigned index, const void* self, void** arguments)
    : mSelf(const_cast<void*>(self)), mArguments(arguments) {
    if (IsMainThread() && gHandler)
        mEntry = unit.entries + index;
    if (mEntry && !IsInsideOwnHook()) {
        const Type* owner = mEntry->method->owner;
        if (mSelf && owner->kind == TypeKind::Class) {
            mKeptObject = static_cast<char*>(mSelf) + owner->OffsetOf(TypeOf<Object>()).value_or(0);
            static_cast<Object*>(mKeptObject)->RetainReference();
        }
        mExceptionsBefore = std::uncaught_exceptions();
        const auto mode = static_cast<HookMode>(*mEntry->mode);
        mRunAfter = mode == HookMode::After;
        if (mode == HookMode::Before)
            RunHandler(*mEntry->mode, nullptr);
        else if (mode == HookMode::Instead)
            Replace();
    }
    if (!mReplaced)
        tPass = unit.modes + index;
}

Weave::Call::~Call() {
    // The pass is still there when the hook was taken off before the method came back for it.
    tPass = nullptr;
    const auto after = static_cast<unsigned char>(HookMode::After);
    if (mRunAfter && *mEntry->mode == after && gHandler && std::uncaught_exceptions() == mExceptionsBefore)
        RunHandler(after, nullptr);
    delete static_cast<Value*>(mOwnedResult);
    if (mKeptObject)
        static_cast<Object*>(mKeptObject)->ReleaseReference();
}

bool Weave::Call::IsInsideOwnHook() const {
    for (const Call* call = gRunning; call; call = call->mOuter) {
        if (call->mEntry == mEntry && call->mSelf == mSelf)
            return true;
    }
    return false;
}

void Weave::Call::RunHandler(unsigned char mode, void* result) {
    mOuter = std::exchange(gRunning, this);
    gHandler(*mEntry->method, static_cast<HookMode>(mode), mSelf, mArguments, result);
    gRunning = mOuter;
}

void Weave::Call::Replace() {
    const Type* type = mEntry->method->signature.result;
    if (type->kind != TypeKind::Void) {
        auto* value = new Value(type);
        mOwnedResult = value;
        mResult = value->Address();
    }
    RunHandler(static_cast<unsigned char>(HookMode::Instead), mResult);
    mReplaced = true;
    if (!mEntry->answersReference)
        return;

    if (type->kind == TypeKind::Pointer) {
        // With nothing to refer to, only the body can answer.
        mResult = *static_cast<void**>(mResult);
        mReplaced = mResult != nullptr;
        return;
    }
    if (mEntry->keptResult && type->value.assign)
        type->value.assign(mEntry->keptResult->Address(), mResult);
    else
        mEntry->keptResult.reset(static_cast<Value*>(std::exchange(mOwnedResult, nullptr)));
    mResult = mEntry->keptResult->Address();
}

void Hooks::SetHandler(HookHandler handler) {
    gHandler = handler;
}

const HookedMethod* Hooks::Find(uint32_t id) {
    Entry* entry = FindEntry(id);
    return entry ? &Describe(*entry) : nullptr;
}

std::vector<const HookedMethod*> Hooks::Find(std::string_view name) {
    const size_t open = std::min(name.find('('), name.size());
    const std::string query = Text::Replace(name.substr(0, open), ".", "::");
    const std::string_view parameters = name.substr(open);

    std::vector<const HookedMethod*> methods;
    for (Entry* entry : GetIndex().byName) {
        const std::string_view fullName = entry->site->fullName;
        const size_t nameLength = fullName.find('(');
        if (IsNameOf(fullName.substr(0, nameLength), query) &&
            (parameters.empty() || fullName.substr(nameLength) == parameters))
            methods.push_back(&Describe(*entry));
    }
    return methods;
}

bool Hooks::SetMode(uint32_t id, HookMode mode) {
    Entry* entry = FindEntry(id);
    mode = std::min(mode, HookMode::Instead);
    if (!entry || (!Describe(*entry).signature.result && mode == HookMode::Instead))
        return false;
    __atomic_store_n(entry->mode, static_cast<unsigned char>(mode), __ATOMIC_RELAXED);
    return true;
}

HookMode Hooks::GetMode(uint32_t id) {
    const Entry* entry = FindEntry(id);
    return entry ? static_cast<HookMode>(*entry->mode) : HookMode::None;
}

void Hooks::Clear() {
    for (Weave::Unit* unit = gUnits; unit && unit->entries; unit = unit->next) {
        for (unsigned i = 0; i < unit->count; ++i) {
            __atomic_store_n(unit->modes + i, 0, __ATOMIC_RELAXED);
            unit->entries[i].keptResult.reset();
        }
    }
}

} // namespace Host
