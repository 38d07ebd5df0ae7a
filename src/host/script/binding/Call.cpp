#include "host/script/binding/Call.h"

#include "host/text/Strings.h"

namespace Host::Lua {
namespace {

constexpr size_t kMaxParameters = 32;

/// Nil for a parameter with a default asks for the default, unless nil is a value of the parameter's type.
bool IsLeftOut(lua_State* L, int index, const Parameter& parameter) {
    return parameter.hasDefault && lua_isnil(L, index) && DistanceTo(L, index, parameter.type) != Distance::kExact;
}

/// The index of the last argument that counts: nils at the end do not, where the signature can do without them.
int LastArgument(lua_State* L, int first, const Signature& signature) {
    int last = lua_gettop(L);
    if (last < first || !lua_isnil(L, last))
        return last;
    std::vector<const Parameter*> passed;
    for (const Parameter& parameter : signature.parameters) {
        if (parameter.passing != Passing::Out)
            passed.push_back(&parameter);
    }
    for (; last >= first && lua_isnil(L, last); --last) {
        const auto position = static_cast<size_t>(last - first);
        if (position < passed.size() && !IsLeftOut(L, last, *passed[position]))
            break;
    }
    return last;
}

bool MayBeMissing(const Parameter& parameter) {
    return parameter.hasDefault || parameter.type->kind == TypeKind::Optional;
}

int OverloadDistance(lua_State* L, const Overload& overload) {
    int index = 1;
    if (overload.owner) {
        const Box* self = BoxAt(L, index++);
        if (!self || !self->type->IsA(overload.owner) || (self->readOnly && !overload.method->isConst))
            return Distance::kNoMatch;
    }
    const Signature& signature = overload.method->signature;
    const int last = LastArgument(L, index, signature);
    int total = (lua_gettop(L) - last) * Distance::kLossy;
    for (const Parameter& parameter : signature.parameters) {
        if (parameter.passing == Passing::Out)
            continue;
        if (index <= last)
            total += DistanceTo(L, index++, parameter.type);
        else
            total += MayBeMissing(parameter) ? Distance::kExact : Distance::kNoMatch;
    }
    return index <= last ? Distance::kNoMatch : total;
}

/// The arguments of one call, converted from the stack.
class Frame {
public:
    Frame(lua_State* vm, int first, const Signature& signature) : L(vm), mFirst(first), mSignature(signature) {
        if (signature.parameters.size() > kMaxParameters)
            throw Error("too many parameters");
        const int last = LastArgument(L, first, signature);
        int index = first;
        void** slot = mArguments;
        for (const Parameter& parameter : signature.parameters) {
            mHasOutputs |= parameter.passing >= Passing::Reference;
            if (parameter.passing == Passing::Out)
                *slot++ = mTemporaries.Make(parameter.type);
            else if (index <= last)
                *slot++ = Convert(index++, parameter);
            else
                *slot++ = Missing(parameter);
        }
        if (index <= last)
            throw Error(fmt::format("takes {} argument(s), got {}", index - first, last - first + 1));
    }

    /// Calls, pushes the result and the out arguments, and answers how many those are.
    /// `overload` is null for a delegate or an event.
    int Run(Thunk thunk, void* self, const Overload* overload) {
        const Type* type = mSignature.result;
        int count = 1;
        if (type->kind == TypeKind::Void) {
            thunk(self, mArguments, nullptr);
            count = 0;
        } else if (mSignature.resultPassing != Passing::Value) {
            void* referred = nullptr;
            thunk(self, mArguments, &referred);
            PushReferred(type, referred, self, overload);
        } else if (!type->trivial && IsBoxed(type)) {
            const auto value = New<KeptValue>(type);
            thunk(self, mArguments, value->address);
            value->constructed = true;
            PushKept(L, *value);
            // Adding to a copy of an event would be lost without a word.
            BoxAt(L, -1)->readOnly = type->kind == TypeKind::Event;
        } else {
            void* result = mTemporaries.Allocate(type);
            thunk(self, mArguments, result);
            mTemporaries.Own(type, result);
            PushValue(L, type, result);
        }
        return mHasOutputs ? count + PushOutputs() : count;
    }

private:
    void* Missing(const Parameter& parameter) {
        if (!MayBeMissing(parameter))
            throw Error(fmt::format("argument '{}' is missing", parameter.name));
        return parameter.hasDefault ? nullptr : mTemporaries.Make(parameter.type);
    }

    void* Convert(int index, const Parameter& parameter) {
        const Type* type = parameter.type;
        if (type->IsNumber() && lua_type(L, index) == LUA_TNUMBER) {
            void* number = mTemporaries.Allocate(type);
            type->SetNumber(number, lua_tonumber(L, index));
            return number;
        }
        try {
            void* shared = SharedAddress(index, parameter);
            return shared ? shared : mTemporaries.Read(L, index, type);
        } catch (const Error& error) {
            throw Error(fmt::format("argument {} '{}': {}", index - mFirst + 1, parameter.name, error.what()));
        }
    }

    /// The script's own value, where the callee can work on that instead of on a copy.
    void* SharedAddress(int index, const Parameter& parameter) const {
        const Type* type = parameter.type;
        const Box* box = BoxAt(L, index);
        const auto offset = box ? box->type->OffsetOf(type) : std::nullopt;
        if (!offset)
            return nullptr;
        if (parameter.passing == Passing::Reference)
            return static_cast<char*>(box->ResolveForWriting()) + *offset;
        const bool copyable = type->value.copy && type->kind != TypeKind::Class;
        if (!copyable || (parameter.passing == Passing::ConstReference && box->HasFixedAddress()))
            return static_cast<char*>(box->Resolve()) + *offset;
        return nullptr;
    }

    /// Whether calling the method again is a fair way to find its result again.
    static bool IsGetter(const Overload& overload) {
        const Method& method = *overload.method;
        if (!method.signature.parameters.empty())
            return false;
        const std::string_view name = method.name;
        const bool isProperty = !overload.owner || overload.owner->FindProperty(name);
        return method.isConst || isProperty || name.starts_with("Get");
    }

    void PushReferred(const Type* type, void* referred, void* self, const Overload* overload) {
        if (!overload || !IsBoxed(type) || type->kind == TypeKind::Class)
            return PushValue(L, type, referred);
        const bool hasSelf = overload->owner != nullptr;
        if (hasSelf && referred == self && overload->owner->IsA(type))
            return lua_pushvalue(L, 1);
        if (!IsLive(type) || !IsGetter(*overload))
            return PushValue(L, type, referred);
        const std::ptrdiff_t offset = hasSelf ? *BoxAt(L, 1)->type->OffsetOf(overload->owner) : 0;
        Box& view = PushView(L, type, Box::Storage::Result, hasSelf ? 1 : 0, offset);
        view.getter = overload->method;
        view.readOnly = mSignature.resultPassing == Passing::ConstReference;
    }

    /// Also writes back into the tables that stood in for lists and maps taken by reference.
    int PushOutputs() {
        int count = 0;
        int index = mFirst;
        void** slot = mArguments;
        for (const Parameter& parameter : mSignature.parameters) {
            void* value = *slot++;
            const TypeKind kind = parameter.type->kind;
            const bool isContainer = kind == TypeKind::List || kind == TypeKind::Array || kind == TypeKind::Map;
            if (value && (parameter.passing == Passing::Out || parameter.passing == Passing::InOut)) {
                PushValue(L, parameter.type, value);
                ++count;
            } else if (value && parameter.passing == Passing::Reference && isContainer && lua_istable(L, index)) {
                FillTable(L, index, parameter.type, value);
            }
            index += parameter.passing != Passing::Out;
        }
        return count;
    }

    lua_State* L;
    int mFirst;
    const Signature& mSignature;
    bool mHasOutputs = false;
    void* mArguments[kMaxParameters];
    Temporaries mTemporaries;
};

} // namespace

void* SelfAt(lua_State* L, const Type* owner, bool forWriting) {
    const Box* box = BoxAt(L, 1);
    std::optional<std::ptrdiff_t> offset;
    if (box)
        offset = box->type == owner ? 0 : box->type->OffsetOf(owner);
    if (!offset)
        throw Error(fmt::format("self: expected {}, got {}", ScriptName(owner), Describe(L, 1)));
    return static_cast<char*>(forWriting ? box->ResolveForWriting() : box->Resolve()) + *offset;
}

const Overload* ChooseOverload(lua_State* L, std::span<const Overload> overloads) {
    const Overload* best = nullptr;
    int nearest = Distance::kNoMatch;
    for (const Overload& overload : overloads) {
        const int distance = OverloadDistance(L, overload);
        if (distance < nearest) {
            nearest = distance;
            best = &overload;
        }
    }
    return best;
}

int CallOverload(lua_State* L, const Overload& overload) {
    const Method& method = *overload.method;
    void* self = overload.owner ? SelfAt(L, overload.owner, !method.isConst) : nullptr;
    return Frame(L, overload.owner ? 2 : 1, method.signature).Run(method.call, self, &overload);
}

int CallBestOverload(lua_State* L, std::span<const Overload> overloads) {
    if (overloads.size() == 1)
        return CallOverload(L, overloads.front());
    if (const Overload* overload = ChooseOverload(L, overloads))
        return CallOverload(L, *overload);
    std::string given;
    for (int index = 1; index <= lua_gettop(L); ++index)
        given += (index > 1 ? ", " : "") + Describe(L, index);
    std::string error = fmt::format("no overload takes ({})", given);
    if (const Type* owner = overloads.empty() ? nullptr : overloads.front().owner) {
        error += fmt::format("; invalid arguments to method: {}.{}", Text::Replace(owner->fullName, "::", "."),
                             overloads.front().method->name);
    }
    throw Error(error);
}

int CallThunk(lua_State* L, int first, const Signature& signature, Thunk thunk, void* self) {
    return Frame(L, first, signature).Run(thunk, self, nullptr);
}

} // namespace Host::Lua
