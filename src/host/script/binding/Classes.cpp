#include "host/script/binding/Classes.h"

#include "host/object/Watched.h"
#include "host/script/ScriptEntry.h"
#include "host/script/binding/Caller.h"
#include "host/script/binding/Collections.h"
#include "host/script/binding/Sandbox.h"

#include <set>

namespace Host::Lua {
namespace {

/// Look-ups are written in Lua, so that the compiler can fold a method's look-up into its call.
constexpr std::string_view kMakeAccess = R"(
local error, tostring = error, tostring
return function(name, members, getters, setters)
    local function index(self, key)
        local member = members[key]
        if member ~= nil then return member end
        local get = getters[key]
        if get then return get(self) end
    end
    local function newindex(self, key, value)
        local set = setters[key]
        if not set then error(name .. "." .. tostring(key) .. ": there is no such member to write", 2) end
        return set(self, value)
    end
    return index, newindex
end)";

struct Operator {
    const char* method;
    const char* metamethod;
};

constexpr Operator kBinaryOperators[] = {{"operator+", "__add"}, {"operator-", "__sub"}, {"operator*", "__mul"},
                                         {"operator/", "__div"}, {"operator%", "__mod"}, {"operator<", "__lt"},
                                         {"operator<=", "__le"}};

using TypeIndex = std::map<std::string, const Type*>;

const TypeIndex& VisibleTypes() {
    static const TypeIndex index = [] {
        TypeIndex types;
        for (const Type* type : Type::All()) {
            if (type->scriptVisible)
                types.emplace(ScriptName(type), type);
        }
        return types;
    }();
    return index;
}

/// The names that directly follow `prefix`, which is empty or ends in a dot.
std::set<std::string> NamesBelow(const std::string& prefix) {
    std::set<std::string> names;
    const TypeIndex& types = VisibleTypes();
    for (auto entry = types.lower_bound(prefix); entry != types.end() && entry->first.starts_with(prefix); ++entry)
        names.insert(entry->first.substr(prefix.size(), entry->first.find('.', prefix.size()) - prefix.size()));
    return names;
}

/// Pushes the class or namespace of that name, or nil.
void PushNamed(lua_State* L, const std::string& name) {
    const TypeIndex& types = VisibleTypes();
    if (const auto found = types.find(name); found != types.end())
        return PushClass(L, found->second);
    const std::string prefix = name + ".";
    const auto next = types.lower_bound(prefix);
    if (next == types.end() || !next->first.starts_with(prefix))
        return lua_pushnil(L);

    lua_newtable(L);
    lua_newtable(L);
    SetNative(L, name, "__index", [prefix](lua_State* L) {
        if (!lua_istable(L, 1) || lua_type(L, 2) != LUA_TSTRING)
            return 0;
        PushNamed(L, prefix + std::string(TextAt(L, 2)));
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -2);
        lua_rawset(L, 1);
        return 1;
    });
    lua_setmetatable(L, -2);
}

bool ShowsAnything(const Type* type) {
    const auto visible = [](const auto& rows) {
        return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row.scriptVisible; });
    };
    return type->scriptVisible || visible(type->fields) || visible(type->properties) || visible(type->methods);
}

/// The most derived class of `type` that scripts know; `type` itself when they know none.
const Type* ShownType(const Type* type) {
    for (const Type* candidate = type; candidate; candidate = candidate->Base()) {
        if (ShowsAnything(candidate))
            return candidate;
    }
    return type;
}

int ReadField(lua_State* L, const Field& field, const Type* owner) {
    const Type* type = field.type;
    void* address = field.Address(field.staticAddress ? nullptr : SelfAt(L, owner, false));
    if (!IsLive(type))
        PushValue(L, type, address);
    else if (field.staticAddress)
        PushDirect(L, type, address, false);
    else
        PushView(L, type, Box::Storage::Member, 1, *BoxAt(L, 1)->type->OffsetOf(owner) + field.offset);
    if (IsLive(type) && field.readOnly)
        BoxAt(L, -1)->readOnly = true;
    if (IsLive(type) && field.watched)
        BoxAt(L, -1)->watched = true;
    return 1;
}

int WriteField(lua_State* L, const Field& field, const Type* owner) {
    // Also where the value turns out to be wrong part of the way into a list.
    if (field.watched)
        FieldChanges::Note();
    Assign(L, 2, field.type, [&] { return field.Address(field.staticAddress ? nullptr : SelfAt(L, owner, true)); });
    return 0;
}

/// The general way to a field, kept as the body of its accessor.
struct FieldAccess {
    const Field* field;
    const Type* owner;
    bool writes;

    int operator()(lua_State* L) const { return writes ? WriteField(L, *field, owner) : ReadField(L, *field, owner); }
};

/// Whether `field` of `owner` has its accessors in `FloatFieldOfCopy`: the parts of vectors, colours and the like.
bool HasFloatAccess(const Field& field, const Type* owner) {
    return Entry::UsesEntries() && owner->kind == TypeKind::Record && owner->trivial && !field.staticAddress &&
           static_cast<const Type*>(field.type)->kind == TypeKind::Float;
}

/// The accessor of a float field of a record. On a copy that the script holds, of exactly that record, a number is
/// read or written in place, as the general way does it, without its look-ups and conversions; anything else goes
/// the general way, which also reports what is wrong.
template <bool kWrites>
int FloatFieldOfCopy(lua_State* L) {
    const FieldAccess& access = Runtime::KeptAt<FieldAccess>(L);
    const Box* box = BoxAt(L, 1);
    if (box && box->type == access.owner && box->storage == Box::Storage::Inline &&
        (!kWrites || (!box->readOnly && lua_type(L, 2) == LUA_TNUMBER))) {
        auto* value = reinterpret_cast<float*>(static_cast<char*>(box->InlineValue()) + access.field->offset);
        if constexpr (kWrites) {
            *value = static_cast<float>(lua_tonumber(L, 2));
            return 0;
        }
        lua_pushnumber(L, *value);
        return 1;
    }
    return Runtime::RunKept<FieldAccess>(L);
}

/// The accessor of a static property, which gets the class or one of its values first.
Runtime::Native CallWithoutClass(const Overload& overload) {
    return [overload](lua_State* L) {
        if (lua_gettop(L) > 0)
            lua_remove(L, 1);
        return CallOverload(L, overload);
    };
}

/// The constructors of a record, and its default value where it declares no way to that.
int Construct(lua_State* L, const Type* type, std::span<const Overload> overloads, Caller& constructors) {
    const bool hasDefault = type->kind == TypeKind::Record && type->value.construct;
    if (!hasDefault || lua_gettop(L) > 0 || ChooseOverload(L, overloads)) {
        if (overloads.empty())
            throw Error(hasDefault ? "takes no arguments" : "scripts cannot make one");
        return constructors(L);
    }
    if (type->trivial) {
        Temporaries temporaries;
        PushCopy(L, type, temporaries.Make(type));
        return 1;
    }
    const auto value = New<KeptValue>(type);
    type->value.construct(value->address);
    value->constructed = true;
    PushKept(L, *value);
    return 1;
}

/// How scripts make a record: by the number of arguments, the entry of the only constructor that takes that many,
/// and the general way for the rest.
struct RecordMaker {
    static constexpr int kMostCounted = 10;

    RecordMaker(const Type* type, std::vector<Overload> overloads)
        : type(type), overloads(std::move(overloads)), caller(this->overloads) {}

    /// False where no constructor has an entry that it can use.
    bool FindEntries() {
        bool any = false;
        for (int count = 0; count < kMostCounted; ++count) {
            const Overload* only = caller.OnlyOverload(count);
            if (only && only->method->entry && Caller::TakesDirectly(*only))
                byCount[count] = only->method->entry;
            any |= byCount[count] != nullptr;
        }
        return any;
    }

    int operator()(lua_State* L) { return Construct(L, type, overloads, caller); }

    /// As `New`: the first upvalue is the maker, the second the record's metatable.
    static int Make(lua_State* L) {
        RecordMaker& maker = Runtime::KeptAt<RecordMaker>(L);
        const int count = lua_gettop(L);
        if (count < kMostCounted && maker.byCount[count]) {
            int results = Entry::kGeneral;
            bool failed = false;
            try {
                results = maker.byCount[count](L);
            } catch (const std::exception& error) {
                // The name is looked up only for an error.
                PushError(L, Runtime::KeptName(L), error);
                failed = true;
            }
            if (failed)
                return lua_error(L);
            if (results >= 0)
                return results;
        }
        return Runtime::RunKept<RecordMaker>(L);
    }

    /// As the class table's `__call`, which has the class table first.
    static int MakeCalled(lua_State* L) {
        lua_remove(L, 1);
        return Make(L);
    }

    const Type* type;
    std::vector<Overload> overloads;
    Caller caller;
    ScriptEntry byCount[kMostCounted] = {};
};

/// Makes the class table and the metatable of one class, with everything it inherits.
class ClassBuilder {
public:
    ClassBuilder(lua_State* vm, const Type* type)
        : L(vm), mRuntime(Runtime::Of(vm)), mType(type), mName(ScriptName(type)), mMembers(NewTable()),
          mGetters(NewTable()), mSetters(NewTable()), mStaticGetters(NewTable()), mStaticSetters(NewTable()) {}

    void Build() {
        AddMembersOf(mType);
        AddConstructor();
        AddNestedTypes();
        for (const auto& [name, overloads] : mMethods)
            AddCaller(mMembers, name, overloads);
        BuildMetatable();
        BuildClassTable();
        GiveEntriesMetatables();
        lua_rawgeti(L, LUA_REGISTRYINDEX, mRuntime.caches.metatables.at(mType));
        Seal(L, -1);
        lua_rawgeti(L, LUA_REGISTRYINDEX, mRuntime.caches.classTables.at(mType));
        lua_getmetatable(L, -1);
        Seal(L, -1);
        lua_settop(L, mMembers - 1);
    }

private:
    int NewTable() {
        lua_newtable(L);
        return lua_gettop(L);
    }

    template <class Body>
    void Add(int table, const std::string& name, Body body) {
        mRuntime.PushBody(L, mName + "." + name, std::move(body));
        lua_setfield(L, table, name.c_str());
    }

    /// Where one overload has a script entry and takes its arguments directly, the entry is the function, and its
    /// caller the general way for calls that it does not take.
    void AddCaller(int table, const std::string& name, std::vector<Overload> overloads) {
        const Method& method = *overloads.front().method;
        if (overloads.size() != 1 || !method.function || !Entry::UsesEntries() ||
            !Caller::TakesDirectly(overloads.front()))
            return Add(table, name, Caller(std::move(overloads)));
        lua_pushlightuserdata(L, mRuntime.KeepBody(mName + "." + name, Caller(overloads)));
        // The records that the entry pushes, in its order, get their metatables once this class has its own.
        int upvalues = 1;
        const auto addRecord = [&](const Type* type) {
            if (type->kind != TypeKind::Record)
                return;
            lua_pushnil(L);
            mEntryMetatables.push_back({table, name, ++upvalues, type});
        };
        addRecord(method.signature.result);
        for (const Parameter& parameter : method.signature.parameters) {
            if (parameter.passing == Passing::Out)
                addRecord(parameter.type);
        }
        lua_pushcclosure(L, method.function, upvalues);
        lua_setfield(L, table, name.c_str());
    }

    void GiveEntriesMetatables() {
        for (const EntryMetatable& missing : mEntryMetatables) {
            lua_getfield(L, missing.table, missing.name.c_str());
            PushMetatable(L, missing.type);
            lua_setupvalue(L, -2, missing.upvalue);
            lua_pop(L, 1);
        }
    }

    /// A static is reached through the class and through its values alike.
    template <class Body>
    void AddAccessor(bool writes, bool isStatic, const std::string& name, const Body& body) {
        Add(writes ? mSetters : mGetters, name, body);
        if (isStatic)
            Add(writes ? mStaticSetters : mStaticGetters, name, body);
    }

    /// A name of a derived class hides the same name of a base, except that methods overload one another.
    bool Claim(const std::string& name) { return !mMethods.contains(name) && mVariables.insert(name).second; }

    void AddMembersOf(const Type* owner) {
        for (const Field& field : owner->fields) {
            if (field.scriptVisible && Claim(field.name))
                AddField(field, owner);
        }
        for (const Property& property : owner->properties) {
            if (property.scriptVisible && !mMethods.contains(property.name))
                AddProperty(property, owner);
        }
        for (const Method& method : owner->methods) {
            if (method.scriptVisible && !mVariables.contains(method.name))
                mMethods[method.name].push_back({&method, method.isStatic ? nullptr : owner});
        }
        for (const BaseClass& base : owner->bases)
            AddMembersOf(base.type);
    }

    void AddField(const Field& field, const Type* owner) {
        if (HasFloatAccess(field, owner)) {
            for (const bool writes : {false, true}) {
                if (writes && field.readOnly)
                    continue;
                lua_pushlightuserdata(L,
                                      mRuntime.KeepBody(mName + "." + field.name, FieldAccess{&field, owner, writes}));
                lua_pushcclosure(L, writes ? &FloatFieldOfCopy<true> : &FloatFieldOfCopy<false>, 1);
                lua_setfield(L, writes ? mSetters : mGetters, field.name);
            }
            return;
        }
        const bool isStatic = field.staticAddress != nullptr;
        AddAccessor(false, isStatic, field.name, [&field, owner](lua_State* L) { return ReadField(L, field, owner); });
        if (!field.readOnly)
            AddAccessor(true, isStatic, field.name,
                        [&field, owner](lua_State* L) { return WriteField(L, field, owner); });
    }

    /// A class that overrides one half of a property inherits the other.
    void AddProperty(const Property& property, const Type* owner) {
        mVariables.insert(property.name);
        for (const bool writes : {false, true}) {
            const Method* method = writes ? property.setter : property.getter;
            lua_getfield(L, writes ? mSetters : mGetters, property.name);
            const bool taken = !lua_isnil(L, -1);
            lua_pop(L, 1);
            if (!method || taken)
                continue;
            const Overload overload{method, property.isStatic ? nullptr : owner};
            if (property.isStatic)
                AddAccessor(writes, true, property.name, CallWithoutClass(overload));
            else
                AddCaller(writes ? mSetters : mGetters, property.name, {overload});
        }
    }

    void AddConstructor() {
        for (const Method& constructor : mType->constructors) {
            if (constructor.scriptVisible && constructor.call)
                mConstructors.push_back({&constructor, nullptr});
        }
        if (const auto named = mMethods.extract("New"))
            mConstructors.insert(mConstructors.end(), named.mapped().begin(), named.mapped().end());
        if (mType->kind == TypeKind::Enum)
            return;
        if (mType->kind == TypeKind::Record && Entry::UsesEntries()) {
            RecordMaker maker(mType, mConstructors);
            if (maker.FindEntries()) {
                mRecordMaker = mRuntime.KeepBody(mName + ".New", std::move(maker));
                lua_pushlightuserdata(L, mRecordMaker);
                lua_pushnil(L);
                lua_pushcclosure(L, RecordMaker::Make, 2);
                lua_setfield(L, mMembers, "New");
                mEntryMetatables.push_back({mMembers, "New", 2, mType});
                return;
            }
        }
        Add(mMembers, "New",
            [type = mType, overloads = mConstructors, caller = Caller(mConstructors)](lua_State* L) mutable {
                return Construct(L, type, overloads, caller);
            });
    }

    void AddNestedTypes() {
        for (const std::string& name : NamesBelow(mName + ".")) {
            if (!Claim(name))
                continue;
            Add(mStaticGetters, name, [fullName = mName + "." + name](lua_State* L) {
                PushNamed(L, fullName);
                return 1;
            });
        }
    }

    /// Sets `__index` and `__newindex` of the table on top of the stack.
    void SetAccess(int getters, int setters) {
        int& makeAccess = mRuntime.caches.makeAccess;
        if (makeAccess == LUA_NOREF) {
            LoadChunk(L, kMakeAccess, "=binding");
            CallWithoutHooks(L, 0, 1);
            makeAccess = luaL_ref(L, LUA_REGISTRYINDEX);
        }
        lua_rawgeti(L, LUA_REGISTRYINDEX, makeAccess);
        PushText(L, mName);
        for (const int table : {mMembers, getters, setters})
            lua_pushvalue(L, table);
        // A script's hook would see the tables before they are sealed.
        CallWithoutHooks(L, 4, 2);
        lua_setfield(L, -3, "__newindex");
        // Without getters, the members themselves are the look-up, which spares each method call a function.
        lua_pushnil(L);
        if (lua_next(L, getters) == 0) {
            lua_pop(L, 1);
            lua_pushvalue(L, mMembers);
        } else {
            lua_pop(L, 2);
        }
        lua_setfield(L, -2, "__index");
    }

    std::vector<Overload> OverloadsOf(const std::string& name) const {
        const auto found = mMethods.find(name);
        return found == mMethods.end() ? std::vector<Overload>() : found->second;
    }

    void SetOperators() {
        for (const Operator& entry : kBinaryOperators) {
            lua_getfield(L, mMembers, entry.method);
            lua_setfield(L, -2, entry.metamethod);
        }
        if (const auto overloads = OverloadsOf("operator-"); !overloads.empty()) {
            SetNative(L, mName, "__unm", [overloads](lua_State* L) {
                lua_settop(L, 1);
                return CallBestOverload(L, overloads);
            });
        }
        if (const auto overloads = OverloadsOf("operator=="); !overloads.empty())
            SetNative(L, mName, "__eq", [overloads](lua_State* L) { return CallBestOverload(L, overloads); });
        SetNative(L, mName, "__tostring", [name = mName, overloads = OverloadsOf("ToString")](lua_State* L) {
            const Box* box = BoxAt(L, 1);
            const bool destroyed = box && box->HoldsObject() && !box->GetObject();
            if (const Overload* overload = destroyed ? nullptr : ChooseOverload(L, overloads))
                return CallOverload(L, *overload);
            PushText(L, destroyed ? name + ": destroyed" : fmt::format("{}: {}", name, lua_topointer(L, 1)));
            return 1;
        });
    }

    void BuildMetatable() {
        PushBoxMetatable(L, mName, !mType->trivial);
        SetAccess(mGetters, mSetters);
        SetOperators();
        mRuntime.caches.metatables[mType] = luaL_ref(L, LUA_REGISTRYINDEX);
    }

    void BuildClassTable() {
        const int classTable = NewTable();
        for (const Enumerator& enumerator : mType->enumerators) {
            lua_pushnumber(L, static_cast<double>(enumerator.value));
            lua_setfield(L, classTable, enumerator.name);
        }
        PushBoxMetatable(L, mName, false);
        SetAccess(mStaticGetters, mStaticSetters);
        if (mRecordMaker) {
            lua_pushlightuserdata(L, mRecordMaker);
            PushMetatable(L, mType);
            lua_pushcclosure(L, RecordMaker::MakeCalled, 2);
        } else {
            mRuntime.PushBody(
                L, mName + ".New",
                [type = mType, overloads = mConstructors, caller = Caller(mConstructors)](lua_State* L) mutable {
                    if (lua_gettop(L) > 0)
                        lua_remove(L, 1);
                    return Construct(L, type, overloads, caller);
                });
        }
        lua_setfield(L, -2, "__call");
        SetNative(L, mName, "__tostring", [name = mName](lua_State* L) {
            PushText(L, name);
            return 1;
        });
        lua_setmetatable(L, classTable);

        int& classTypes = mRuntime.caches.classTypes;
        if (classTypes == LUA_NOREF) {
            lua_newtable(L);
            classTypes = luaL_ref(L, LUA_REGISTRYINDEX);
        }
        lua_rawgeti(L, LUA_REGISTRYINDEX, classTypes);
        lua_pushvalue(L, classTable);
        lua_pushlightuserdata(L, const_cast<Type*>(mType));
        lua_rawset(L, -3);
        lua_pop(L, 1);
        mRuntime.caches.classTables[mType] = luaL_ref(L, LUA_REGISTRYINDEX);
    }

    lua_State* L;
    Runtime& mRuntime;
    const Type* mType;
    std::string mName;
    // Stack indices of tables by member name.
    int mMembers;
    int mGetters;
    int mSetters;
    int mStaticGetters;
    int mStaticSetters;
    struct EntryMetatable {
        int table;
        std::string name;
        int upvalue;
        const Type* type;
    };

    std::map<std::string, std::vector<Overload>> mMethods;
    std::vector<EntryMetatable> mEntryMetatables;
    void* mRecordMaker = nullptr; ///< kept by the runtime, where the record's constructors have entries
    std::set<std::string> mVariables;
    std::vector<Overload> mConstructors;
};

int TypeOfValue(lua_State* L) {
    const Box* box = BoxAt(L, 1);
    PushClass(L, box ? ShownType(box->type) : ClassAt(L, 1));
    return 1;
}

int IsInstance(lua_State* L) {
    const Box* box = BoxAt(L, 1);
    const Type* type = ClassAt(L, 2);
    if (!type)
        throw Error("expected a class, got " + Describe(L, 2));
    lua_pushboolean(L, box && box->type->IsA(type));
    return 1;
}

int IsNull(lua_State* L) {
    const Box* box = BoxAt(L, 1);
    lua_pushboolean(L, lua_isnoneornil(L, 1) || (box && box->HoldsObject() && !box->GetObject()));
    return 1;
}

} // namespace

void BindClasses(lua_State* L) {
    for (const std::string& name : NamesBelow("")) {
        PushNamed(L, name);
        lua_setglobal(L, name.c_str());
    }
    const std::pair<const char*, lua_CFunction> functions[] = {
        {"typeof", TypeOfValue}, {"IsInstance", IsInstance}, {"IsNull", IsNull}};
    for (const auto& [name, function] : functions) {
        Runtime::Of(L).PushNative(L, name, function);
        lua_setglobal(L, name);
    }
}

void PushClass(lua_State* L, const Type* type) {
    if (!type)
        return lua_pushnil(L);
    const auto& classTables = Runtime::Of(L).caches.classTables;
    if (!classTables.contains(type))
        ClassBuilder(L, type).Build();
    lua_rawgeti(L, LUA_REGISTRYINDEX, classTables.at(type));
}

const Type* ClassAt(lua_State* L, int index) {
    if (!lua_istable(L, index))
        return nullptr;
    const Runtime::Caches& caches = Runtime::Of(L).caches;
    if (caches.classTypes == LUA_NOREF)
        return nullptr;
    index = AbsoluteIndex(L, index);
    lua_rawgeti(L, LUA_REGISTRYINDEX, caches.classTypes);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    const auto* type = static_cast<const Type*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    // A script can reach the table through the registry and put anything in it.
    return type && caches.classTables.contains(type) ? type : nullptr;
}

void PushMetatable(lua_State* L, const Type* type) {
    if (type->kind == TypeKind::List || type->kind == TypeKind::Array)
        return PushListMetatable(L);
    if (type->kind == TypeKind::Event)
        return PushEventMetatable(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, MetatableNumber(L, type));
}

int MetatableNumber(lua_State* L, const Type* type) {
    auto& metatables = Runtime::Of(L).caches.metatables;
    auto found = metatables.find(type);
    if (found == metatables.end()) {
        // A record keeps its own metatable, since only some records need a finalizer.
        const Type* shown = type->kind == TypeKind::Class ? ShownType(type) : type;
        if (!metatables.contains(shown))
            ClassBuilder(L, shown).Build();
        found = metatables.emplace(type, metatables.at(shown)).first;
    }
    return found->second;
}

} // namespace Host::Lua
