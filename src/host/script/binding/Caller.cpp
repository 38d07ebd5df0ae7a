#include "host/script/binding/Caller.h"

#include "host/script/binding/Classes.h"

#include <cmath>
#include <cstring>

namespace Host::Lua {
namespace {

constexpr size_t kMaxDirectParameters = 8;
/// Room for the result and the out arguments of one direct call.
constexpr size_t kDirectBytes = 128;

bool IsNumeric(const Type* type) {
    return type->IsNumber() || type->kind == TypeKind::Enum;
}

/// A record that is copied as bytes and that scripts hold in a box of its own.
bool IsPlainRecord(const Type* type) {
    return type->kind == TypeKind::Record && type->trivial && IsBoxed(type) && type->size <= kDirectBytes / 2;
}

bool IsDirectValue(const Type* type) {
    return IsNumeric(type) || type->kind == TypeKind::Bool || IsPlainRecord(type);
}

size_t Aligned(size_t bytes) {
    constexpr size_t kAlignment = alignof(std::max_align_t);
    return (bytes + kAlignment - 1) / kAlignment * kAlignment;
}

/// Where the `owner` part of an object lies, remembered for the class last seen: a name is mostly called on objects
/// of one class.
class OwnerOffset {
public:
    explicit OwnerOffset(const Type* owner) : mOwner(owner) {}

    /// Null where the box's object is no `owner`.
    void* Find(const Box& box) {
        if (box.type != mLastClass) {
            const auto offset = box.type->OffsetOf(mOwner);
            if (!offset)
                return nullptr;
            mLastClass = box.type;
            mLastOffset = *offset;
        }
        return static_cast<char*>(box.address) + mLastOffset;
    }

private:
    const Type* mOwner;
    const Type* mLastClass = nullptr;
    std::ptrdiff_t mLastOffset = 0;
};

} // namespace

/// The commonest calls: an object's method that takes and gives only plain numbers.
class Caller::Numbers {
public:
    static bool Suits(const Overload& overload) {
        const Signature& signature = overload.method->signature;
        const auto isPlain = [](const Parameter& parameter) {
            return parameter.passing == Passing::Value && IsPlain(parameter.type->kind);
        };
        const TypeKind result = signature.result->kind;
        return overload.owner && signature.parameters.size() <= kMaxNumbers &&
               std::all_of(signature.parameters.begin(), signature.parameters.end(), isPlain) &&
               signature.resultPassing == Passing::Value &&
               (IsPlain(result) || result == TypeKind::Void || result == TypeKind::Bool);
    }

    explicit Numbers(const Overload& overload)
        : mThunk(overload.method->call), mResult(overload.method->signature.result->kind), mOwner(overload.owner) {
        for (const Parameter& parameter : overload.method->signature.parameters)
            mKinds[mCount++] = parameter.type->kind;
    }

    int operator()(lua_State* L) {
        void* self = Self(L);
        if (!self || lua_gettop(L) != mCount + 1)
            return -1;
        Number numbers[kMaxNumbers];
        void* arguments[kMaxNumbers];
        for (int i = 0; i < mCount; ++i) {
            int isNumber;
            const double number = lua_tonumberx(L, i + 2, &isNumber);
            if (!isNumber || !numbers[i].Set(mKinds[i], number))
                return -1;
            arguments[i] = &numbers[i];
        }
        Number result;
        mThunk(self, arguments, &result);
        switch (mResult) {
        case TypeKind::Double: lua_pushnumber(L, result.asDouble); return 1;
        case TypeKind::Float: lua_pushnumber(L, result.asFloat); return 1;
        case TypeKind::Int32: lua_pushnumber(L, result.asInteger); return 1;
        case TypeKind::Bool: lua_pushboolean(L, result.asBoolean); return 1;
        default: return 0;
        }
    }

private:
    static constexpr size_t kMaxNumbers = 8;

    union Number {
        double asDouble;
        float asFloat;
        int32_t asInteger;
        bool asBoolean;

        bool Set(TypeKind kind, double number) {
            if (kind == TypeKind::Double)
                asDouble = number;
            else if (kind == TypeKind::Float)
                asFloat = static_cast<float>(number);
            else if (number >= INT32_MIN && number <= INT32_MAX)
                asInteger = static_cast<int32_t>(number);
            else
                return false;
            return true;
        }
    };

    static bool IsPlain(TypeKind kind) {
        return kind == TypeKind::Double || kind == TypeKind::Float || kind == TypeKind::Int32;
    }

    void* Self(lua_State* L) {
        const Box* box = BoxAt(L, 1);
        if (!box || box->storage != Box::Storage::Object || box->kept->IsDestroyed())
            return nullptr;
        return mOwner.Find(*box);
    }

    Thunk mThunk;
    TypeKind mResult;
    TypeKind mKinds[kMaxNumbers] = {};
    int mCount = 0;
    OwnerOffset mOwner;
};

/// One overload called without temporaries or conversion tables: numbers are read straight from the stack, records
/// are handed over where their boxes keep them, and results are pushed as they come.
class Caller::Direct {
public:
    static bool Suits(const Overload& overload) {
        const Signature& signature = overload.method->signature;
        if (signature.parameters.size() > kMaxDirectParameters || signature.resultPassing != Passing::Value)
            return false;
        if (signature.result->kind != TypeKind::Void && !IsDirectValue(signature.result))
            return false;
        size_t bytes = Aligned(signature.result->size);
        for (const Parameter& parameter : signature.parameters) {
            const bool passed = parameter.passing == Passing::Value || parameter.passing == Passing::ConstReference;
            if (!(passed || parameter.passing == Passing::Out) || !IsDirectValue(parameter.type))
                return false;
            if (parameter.passing == Passing::Out)
                bytes += Aligned(parameter.type->size);
        }
        return bytes <= kDirectBytes;
    }

    explicit Direct(const Overload& overload)
        : mFirst(overload.owner ? 2 : 1), mOverload(overload), mOwnerOffset(overload.owner),
          mSignature(overload.method->signature) {
        size_t used = Aligned(mSignature.result->size);
        int required = 0;
        for (const Parameter& parameter : mSignature.parameters) {
            Slot& slot = mSlots[mCount++];
            slot.type = parameter.type;
            slot.kind = KindOf(parameter.type);
            if (parameter.passing == Passing::Out) {
                slot.output = true;
                slot.offset = static_cast<uint16_t>(used);
                used += Aligned(parameter.type->size);
                mHasOutputs = true;
                continue;
            }
            ++mInputs;
            if (!parameter.hasDefault)
                required = mInputs;
        }
        // Trailing defaults are left out only where no out argument follows them.
        mLeastInputs = mHasOutputs ? mInputs : required;
        mOfObject = overload.owner && overload.owner->kind == TypeKind::Class;
        mWrites = overload.owner && !overload.method->isConst;
        mResult.type = mSignature.result;
        mResult.kind = KindOf(mSignature.result);
    }

    /// The number of results, or -1 where this call needs the general way.
    int TryCall(lua_State* L, int top) {
        const int given = top - mFirst + 1;
        if (given < mLeastInputs || given > mInputs)
            return -1;
        void* self = nullptr;
        if (mOverload.owner && !(self = Self(L)))
            return -1;
        alignas(std::max_align_t) unsigned char storage[kDirectBytes];
        uint64_t numbers[kMaxDirectParameters];
        void* arguments[kMaxDirectParameters];
        if (!ReadArguments(L, given, storage, numbers, arguments))
            return -1;
        mOverload.method->call(self, arguments, storage);
        return PushResults(L, storage, arguments);
    }

private:
    enum class Kind : uint8_t { Void, Bool, Float, Double, Int32, Number, Record };

    struct Slot {
        const Type* type = nullptr;
        int metatable = LUA_NOREF; ///< of a record that is pushed
        uint16_t offset = 0;       ///< of an out argument in the call's storage
        Kind kind = Kind::Void;
        bool output = false;
    };

    static Kind KindOf(const Type* type) {
        switch (type->kind) {
        case TypeKind::Void: return Kind::Void;
        case TypeKind::Bool: return Kind::Bool;
        case TypeKind::Float: return Kind::Float;
        case TypeKind::Double: return Kind::Double;
        case TypeKind::Int32: return Kind::Int32;
        case TypeKind::Record: return Kind::Record;
        default: return Kind::Number;
        }
    }

    void* Self(lua_State* L) {
        const Box* box = BoxAt(L, 1);
        if (!box || (box->readOnly && mWrites))
            return nullptr;
        if (!mOfObject)
            return box->type == mOverload.owner ? box->OwnValue() : nullptr;
        const bool living =
            box->storage == Box::Storage::Object ? !box->kept->IsDestroyed() : box->HoldsObject() && box->GetObject();
        return living ? mOwnerOffset.Find(*box) : nullptr;
    }

    /// Points each of `arguments` at its value: an out argument's made in `storage`, a number or a flag read into its
    /// place in `numbers`, a record where its box keeps it, and null for a default left out. False where a value given
    /// is not as its parameter takes it.
    [[gnu::always_inline]] bool ReadArguments(lua_State* L, int given, unsigned char* storage, uint64_t* numbers,
                                              void** arguments) const {
        int index = mFirst;
        const int end = mFirst + given;
        for (int i = 0; i < mCount; ++i) {
            const Slot& slot = mSlots[i];
            void* argument = &numbers[i];
            if (slot.output) {
                argument = MakeOutput(slot, storage + slot.offset);
            } else if (index == end) {
                argument = nullptr;
            } else if (slot.kind == Kind::Record) {
                const Box* box = BoxAt(L, index++);
                if (!box || box->type != slot.type || !(argument = box->OwnValue()))
                    return false;
            } else if (slot.kind == Kind::Bool) {
                if (lua_type(L, index) != LUA_TBOOLEAN)
                    return false;
                *static_cast<bool*>(argument) = lua_toboolean(L, index++);
            } else if (!ReadNumber(L, index++, slot, argument)) {
                return false;
            }
            arguments[i] = argument;
        }
        return true;
    }

    /// Reads the number at `index` into `place`, as the slot's type takes it. Numeric text reads as the general way
    /// reads it.
    [[gnu::always_inline]] static bool ReadNumber(lua_State* L, int index, const Slot& slot, void* place) {
        int isNumber = 0;
        const double number = lua_tonumberx(L, index, &isNumber);
        if (!isNumber)
            return false;
        if (slot.kind == Kind::Float)
            *static_cast<float*>(place) = static_cast<float>(number);
        else if (slot.kind == Kind::Double)
            *static_cast<double*>(place) = number;
        else
            slot.type->SetNumber(place, number);
        return true;
    }

    /// Pushes the result, then the out arguments in their order; answers how many.
    [[gnu::always_inline]] int PushResults(lua_State* L, const unsigned char* storage, void* const* arguments) {
        int count = 0;
        if (mResult.kind != Kind::Void) {
            Push(L, mResult, storage);
            count = 1;
        }
        if (mHasOutputs) {
            for (int i = 0; i < mCount; ++i) {
                if (mSlots[i].output) {
                    Push(L, mSlots[i], arguments[i]);
                    ++count;
                }
            }
        }
        return count;
    }

    static void* MakeOutput(const Slot& slot, void* address) {
        if (slot.kind != Kind::Record)
            *static_cast<uint64_t*>(address) = 0;
        else if (slot.type->value.construct)
            slot.type->value.construct(address);
        else
            std::memset(address, 0, slot.type->size);
        return address;
    }

    static void Push(lua_State* L, Slot& slot, const void* address) {
        switch (slot.kind) {
        case Kind::Bool: return lua_pushboolean(L, *static_cast<const bool*>(address));
        case Kind::Float: return lua_pushnumber(L, *static_cast<const float*>(address));
        case Kind::Double: return lua_pushnumber(L, *static_cast<const double*>(address));
        case Kind::Int32: return lua_pushnumber(L, *static_cast<const int32_t*>(address));
        case Kind::Record:
            if (slot.metatable == LUA_NOREF)
                slot.metatable = MetatableNumber(L, slot.type);
            return PushTrivialCopy(L, slot.type, address, slot.metatable);
        default: return lua_pushnumber(L, slot.type->GetNumber(address));
        }
    }

    // What every call reads comes first, to share as few cache lines as it can.
    int mFirst;
    int mCount = 0;
    int mInputs = 0;
    int mLeastInputs = 0;
    bool mHasOutputs = false;
    bool mOfObject = false; ///< an instance method of a class, not of a record
    bool mWrites = false;   ///< an instance method that is not const
    Overload mOverload;
    OwnerOffset mOwnerOffset;
    Slot mResult;
    Slot mSlots[kMaxDirectParameters];
    const Signature& mSignature;
};

/// What the choice among overloads depends on, for each argument: its kind, and for a number which integer types
/// hold it exactly, for a box its type, and for a class table the class.
struct Caller::Shape {
    static constexpr int kMaxArguments = 8;

    int count = 0;
    uint8_t kinds[kMaxArguments] = {};
    const void* details[kMaxArguments] = {};

    bool operator==(const Shape&) const = default;

    /// False where the values themselves could change the choice: tables of elements, numbers beyond what a
    /// double counts exactly, userdata of other modules, and more arguments than are kept.
    bool Read(lua_State* L) {
        count = lua_gettop(L);
        if (count > kMaxArguments)
            return false;
        for (int i = 0; i < count; ++i) {
            const int index = i + 1;
            const int luaType = lua_type(L, index);
            int flags = 0;
            switch (luaType) {
            case LUA_TNUMBER: {
                const double number = lua_tonumber(L, index);
                if (number != std::trunc(number))
                    break;
                if (std::abs(number) >= 0x1p53)
                    return false;
                flags = 1;
                details[i] = reinterpret_cast<const void*>(IntegersHolding(number));
                break;
            }
            case LUA_TSTRING: flags = lua_isnumber(L, index) ? 1 : 0; break;
            case LUA_TTABLE:
                if (!(details[i] = ClassAt(L, index)))
                    return false;
                break;
            case LUA_TUSERDATA: {
                const Box* box = BoxAt(L, index);
                if (!box || box->type->kind == TypeKind::List || box->type->kind == TypeKind::Array)
                    return false;
                details[i] = box->type;
                flags = (box->HoldsObject() ? 1 : 0) | (box->readOnly ? 2 : 0);
                break;
            }
            default: break;
            }
            kinds[i] = static_cast<uint8_t>((luaType + 1) | flags << 4);
        }
        return true;
    }

    /// One bit for each integer kind, from Int8 on, that holds the whole number exactly.
    static uintptr_t IntegersHolding(double number) {
        struct Range {
            TypeKind kind;
            double least;
            double most;
        };
        static constexpr Range kRanges[] = {{TypeKind::Int8, -0x1p7, 0x1p7 - 1},    {TypeKind::UInt8, 0, 0x1p8 - 1},
                                            {TypeKind::Int16, -0x1p15, 0x1p15 - 1}, {TypeKind::UInt16, 0, 0x1p16 - 1},
                                            {TypeKind::Int32, -0x1p31, 0x1p31 - 1}, {TypeKind::UInt32, 0, 0x1p32 - 1},
                                            {TypeKind::Int64, -0x1p63, 0x1p63 - 1}, {TypeKind::UInt64, 0, 0x1p64}};
        uintptr_t holding = 0;
        for (const Range& range : kRanges) {
            if (number >= range.least && number <= range.most)
                holding |= uintptr_t(1) << (static_cast<int>(range.kind) - static_cast<int>(TypeKind::Int8));
        }
        return holding;
    }
};

struct Caller::Choice {
    Shape shape;
    const Overload* overload = nullptr; ///< null where none fits
    bool used = false;
};

Caller::Caller(std::vector<Overload> overloads) : mOverloads(std::move(overloads)) {
    for (const Overload& overload : mOverloads)
        mDirect.push_back(Direct::Suits(overload) ? std::make_unique<Direct>(overload) : nullptr);
    if (mOverloads.size() > 1)
        mChoices = std::make_unique<Choice[]>(kChoices);
    if (mOverloads.size() == 1 && Numbers::Suits(mOverloads.front()))
        mNumbers = std::make_unique<Numbers>(mOverloads.front());
    FindOnlyOverloads();
}

void Caller::FindOnlyOverloads() {
    std::fill(std::begin(mOnlyOverload), std::end(mOnlyOverload), kNone);
    for (size_t i = 0; i < mOverloads.size(); ++i) {
        const Overload& overload = mOverloads[i];
        int least = 0;
        int most = 0;
        for (const Parameter& parameter : overload.method->signature.parameters) {
            if (parameter.passing == Passing::Out)
                continue;
            ++most;
            if (!parameter.hasDefault && parameter.type->kind != TypeKind::Optional)
                least = most;
        }
        const int self = overload.owner ? 1 : 0;
        for (int top = least + self; top <= most + self && top < kMostCounted; ++top)
            mOnlyOverload[top] = mOnlyOverload[top] == kNone ? static_cast<int8_t>(i) : kSeveral;
    }
}

Caller::~Caller() = default;

bool Caller::TakesDirectly(const Overload& overload) {
    return Direct::Suits(overload);
}

const Overload* Caller::OnlyOverload(int top) const {
    return top >= 0 && top < kMostCounted && mOnlyOverload[top] >= 0 ? &mOverloads[mOnlyOverload[top]] : nullptr;
}

Caller::Caller(const Caller& other) : Caller(other.mOverloads) {}

const Overload* Caller::Choose(lua_State* L) {
    if (mOverloads.size() == 1)
        return mOverloads.data();
    Shape shape;
    if (!shape.Read(L))
        return ChooseOverload(L, mOverloads);
    for (size_t i = 0; i < kChoices; ++i) {
        if (mChoices[i].used && mChoices[i].shape == shape)
            return mChoices[i].overload;
    }
    const Overload* chosen = ChooseOverload(L, mOverloads);
    mChoices[mNextChoice++ % kChoices] = {shape, chosen, true};
    return chosen;
}

int Caller::operator()(lua_State* L) {
    if (mNumbers) {
        if (const int results = (*mNumbers)(L); results >= 0)
            return results;
        return CallOverload(L, mOverloads.front());
    }
    const int top = lua_gettop(L);
    if (mOverloads.size() == 1) {
        if (const auto& direct = mDirect.front()) {
            if (const int results = direct->TryCall(L, top); results >= 0)
                return results;
        }
        return CallOverload(L, mOverloads.front());
    }
    // Where only one overload takes that many arguments, and they fit it as they are, there is nothing to choose.
    if (top < kMostCounted && mOnlyOverload[top] >= 0 && (top == 0 || !lua_isnil(L, top))) {
        if (const auto& direct = mDirect[mOnlyOverload[top]]) {
            if (const int results = direct->TryCall(L, top); results >= 0)
                return results;
        }
    }
    const Overload* overload = mOverloads.empty() ? nullptr : Choose(L);
    if (!overload)
        return CallBestOverload(L, mOverloads);
    if (const auto& direct = mDirect[overload - mOverloads.data()]) {
        if (const int results = direct->TryCall(L, top); results >= 0)
            return results;
    }
    return CallOverload(L, *overload);
}

} // namespace Host::Lua
