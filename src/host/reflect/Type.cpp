/*
 * Searches member tables, finds where a base lies within a derived type, and reads or writes
 * values through untyped addresses. Names are looked up in a type's own table and then in its
 * bases, while whole types come from the Registry, with a per-thread cache for native ones. Number
 * access picks a C++ type from `kind` at run time, so the address passed in must really hold a
 * value of that type.
 */
#include "host/reflect/Type.h"

#include "host/reflect/Registry.h"
#include "host/text/Strings.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Host {
namespace {

// Searches depth first: the type's own rows, then each base with its own bases, in order. A member
// thus hides an inherited one of the same name, and of several overloads the first row is
// returned. `owner` is left as it was on a miss.
template <class Row>
const Row* FindMember(const Type* type, Table<Row> Type::*table, std::string_view name, const Type** owner) {
    for (const Row& row : type->*table) {
        if (name != row.name)
            continue;
        if (owner)
            *owner = type;
        return &row;
    }
    for (const BaseClass& base : type->bases) {
        if (const Row* row = FindMember(base.type, table, name, owner))
            return row;
    }
    return nullptr;
}

/// Calls `use` with a zero of the C++ type that holds a number of this type.
template <class Use>
auto WithNumberType(const Type& type, Use use) {
    // An Enum is handled as its underlying integer. The zero only carries a type, and `use` has to
    // return the same type in every case.
    switch (type.kind == TypeKind::Enum ? type.element->kind : type.kind) {
    case TypeKind::Bool: return use(bool());
    case TypeKind::Int8: return use(int8_t());
    case TypeKind::UInt8: return use(uint8_t());
    case TypeKind::Int16: return use(int16_t());
    case TypeKind::UInt16: return use(uint16_t());
    case TypeKind::Int32: return use(int32_t());
    case TypeKind::UInt32: return use(uint32_t());
    case TypeKind::Int64: return use(int64_t());
    case TypeKind::UInt64: return use(uint64_t());
    case TypeKind::Float: return use(float());
    case TypeKind::Double: return use(double());
    default: throw std::logic_error(type.fullName + " is not a number");
    }
}

template <class T>
T Load(const void* address) {
    T number;
    std::memcpy(&number, address, sizeof number);
    return number;
}

template <class T>
void Store(void* address, T number) {
    std::memcpy(address, &number, sizeof number);
}

} // namespace

int64_t WrapToInteger(double number) {
    constexpr double kTwoToThe63 = 9223372036854775808.0;
    // Casting a double outside the target's range is undefined, so the direct cast is kept to
    // magnitudes below 2^63. Not-a-number fails this comparison too and gives 0 below, as
    // infinities do.
    if (std::abs(number) < kTwoToThe63)
        return static_cast<int64_t>(number);
    if (!std::isfinite(number))
        return 0;
    // The remainder by 2^64 fits uint64_t, where negation wraps: 2^63 + 2048 becomes -2^63 + 2048,
    // and -2^64 becomes 0.
    const auto magnitude = static_cast<uint64_t>(std::fmod(std::abs(number), 2 * kTwoToThe63));
    return static_cast<int64_t>(number < 0 ? 0 - magnitude : magnitude);
}

const Type& TypeOfNative(const std::type_info& native) {
    // Every object that reaches a script is asked for its type, so the usual answer takes no lock.
    struct Answer {
        const std::type_info* native;
        const Type* type;
    };
    // An odd count spreads aligned addresses: multiples of 8 would reach 32 slots of 256, but
    // reach all 251 here. Types that share a slot replace each other, which costs a new lookup but
    // no wrong answer, since the address is compared.
    constexpr size_t kRemembered = 251;
    static thread_local Answer answers[kRemembered];
    Answer& answer = answers[reinterpret_cast<uintptr_t>(&native) % kRemembered];
    if (answer.native != &native)
        answer = {&native, Registry::Access()->FromNative(native)};
    return *answer.type;
}

const Type& Object::GetType() const {
    return TypeOfNative(typeid(*this));
}

const Attribute* FindAttribute(Table<Attribute> attributes, const char* name) {
    for (const Attribute& attribute : attributes) {
        if (std::strcmp(attribute.name, name) == 0)
            return &attribute;
    }
    return nullptr;
}

const Type* Type::Find(std::string_view name) {
    return Registry::Access()->FindDefined(Text::Replace(name, ".", "::"));
}

std::vector<const Type*> Type::All() {
    return Registry::Access()->AllDefined();
}

bool Type::IsA(const Type* other) const {
    return OffsetOf(other).has_value();
}

std::optional<std::ptrdiff_t> Type::OffsetOf(const Type* base) const {
    if (this == base)
        return 0;
    for (const BaseClass& direct : bases) {
        // Tests for the presence of an offset, as 0 is a valid one. Offsets add up along the path:
        // a base 8 bytes into a part that lies at 16 gives 24.
        if (const auto offset = direct.type->OffsetOf(base))
            return direct.offset + *offset;
    }
    return std::nullopt;
}

Ref<Object> Type::Create() const {
    if (!allocate)
        return nullptr;
    Object* object = allocate();
    object->FinishConstruction();
    return Ref<Object>::Adopt(object);
}

const Field* Type::FindField(std::string_view fieldName, const Type** owner) const {
    return FindMember(this, &Type::fields, fieldName, owner);
}

const Property* Type::FindProperty(std::string_view propertyName, const Type** owner) const {
    return FindMember(this, &Type::properties, propertyName, owner);
}

const Method* Type::FindMethod(std::string_view methodName, const Type** owner) const {
    return FindMember(this, &Type::methods, methodName, owner);
}

const Enumerator* Type::FindEnumerator(std::string_view enumeratorName) const {
    return FindMember(this, &Type::enumerators, enumeratorName, nullptr);
}

const Enumerator* Type::FindEnumerator(int64_t number) const {
    for (const Enumerator& enumerator : enumerators) {
        if (enumerator.value == number)
            return &enumerator;
    }
    return nullptr;
}

// A UInt64 from 2^63 up comes back negative: 2^64 - 1 reads as -1, which SetInteger stores as the
// same bits again.
int64_t Type::GetInteger(const void* address) const {
    return WithNumberType(*this, [&]<class T>(T) -> int64_t {
        if constexpr (std::is_floating_point_v<T>)
            return WrapToInteger(Load<T>(address));
        else
            return static_cast<int64_t>(Load<T>(address));
    });
}

void Type::SetInteger(void* address, int64_t number) const {
    WithNumberType(*this, [&]<class T>(T) { Store(address, static_cast<T>(number)); });
}

double Type::GetNumber(const void* address) const {
    return WithNumberType(*this, [&]<class T>(T) { return static_cast<double>(Load<T>(address)); });
}

void Type::SetNumber(void* address, double number) const {
    // Integers are narrowed in two steps: 300 for a UInt8 passes through int64_t and leaves 44.
    WithNumberType(*this, [&]<class T>(T) {
        if constexpr (std::is_floating_point_v<T>)
            Store(address, static_cast<T>(number));
        else
            Store(address, static_cast<T>(WrapToInteger(number)));
    });
}

Object* Type::GetObject(const void* address) const {
    return kind == TypeKind::Ref ? static_cast<const RefBase*>(address)->GetObject()
                                 : static_cast<const WeakBase*>(address)->GetObject();
}

void Type::SetObject(void* address, Object* object) const {
    // Assigns rather than constructs, so a reference must already live at the address.
    if (kind == TypeKind::Ref)
        *static_cast<RefBase*>(address) = RefBase(object);
    else
        *static_cast<WeakBase*>(address) = WeakBase(object);
}

size_t Type::Count(const void* address) const {
    return kind == TypeKind::Array ? length : list->count(address);
}

void* Type::At(void* address, size_t index) const {
    return kind == TypeKind::Array ? static_cast<char*>(address) + index * element->size : list->at(address, index);
}

Value::Value(const Type* type) : mType(type), mAddress(nullptr) {
    if (!type->value.construct || !type->value.destroy)
        throw std::logic_error(type->fullName + " has no default value");
    // Holds the raw memory while the constructor runs. If that throws, ~Value does not run, and
    // this frees the bytes without destroying a value that was never made.
    std::unique_ptr<void, void (*)(void*)> storage(::operator new(type->size), ::operator delete);
    type->value.construct(storage.get());
    mAddress = storage.release();
}

Value::Value(Value&& other) noexcept : mType(other.mType), mAddress(std::exchange(other.mAddress, nullptr)) {}

Value::~Value() {
    if (!mAddress)
        return;
    mType->value.destroy(mAddress);
    ::operator delete(mAddress);
}

} // namespace Host
