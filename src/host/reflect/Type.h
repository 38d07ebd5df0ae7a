// Run-time descriptions of C++ types: what scripts, template loading, cloning and named messages work from.
// The generator writes the member tables as constant data. Types live as long as the process, never change
// once handed out, compare by address, and may be read from any thread.
#pragma once

#include "host/object/Ref.h"
#include "host/reflect/Members.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

enum class TypeKind : uint8_t {
    Void,
    Bool,
    Int8, // also char
    UInt8,
    Int16,
    UInt16, // also char16_t
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,     ///< std::string
    StringView, ///< std::string_view
    Address,    ///< void*
    TypeValue,  ///< const Type*
    Enum,       ///< `element` is the underlying integer
    Record,     ///< a class that does not derive from Object: a value, an interface or a set of statics
    Class,      ///< Object or a class derived from it
    Opaque,     ///< a class known only by name; it can be passed on by reference or pointer
    Ref,        ///< Ref<element>; `element` may be an interface
    Weak,       ///< Weak<element>, which Handle<element> is too
    Pointer,    ///< element*, a class or an interface; may be null
    List,       ///< List<element> or std::vector<element>
    Array,      ///< std::array<element, length> or element[length]
    Map,        ///< OrderedMap, std::map or std::unordered_map from `key` to `element`
    Optional,   ///< std::optional<element>
    Delegate,   ///< Delegate<signature>
    Event,      ///< Event<signature>; `element` is the matching Delegate
};

/// A direct base class, `offset` bytes into the derived one.
struct BaseClass {
    const Type* type;
    std::ptrdiff_t offset;
};

class Type {
public:
    TypeKind kind = TypeKind::Opaque;
    std::string name;           ///< "Spinner"
    std::string fullName;       ///< "RUDavado::Spinner", "List<Ref<RUDavado::Spinner>>", "Host::LuaTable"
    size_t size = 0;            ///< 0 when unknown; no described type needs more than alignof(std::max_align_t)
    bool scriptVisible = false; ///< a UE_SCRIPT class, or any enumeration outside a class's private part
    bool byReference = false;   ///< a UE_BY_REFERENCE record
    bool trivial = false;       ///< may be copied with memcpy and needs no destructor
    ValueOps value{};           ///< each is null where the type does not offer it

    const Type* element = nullptr;
    const Type* key = nullptr;
    size_t length = 0;
    const ListOps* list = nullptr;         ///< List
    const MapOps* map = nullptr;           ///< Map
    const OptionalOps* optional = nullptr; ///< Optional
    const DelegateOps* delegate = nullptr; ///< Delegate
    const EventOps* event = nullptr;       ///< Event
    Signature signature{};                 ///< Delegate and Event

    // Classes and records list their own members only; walk `bases` for the inherited ones.
    std::vector<BaseClass> bases;
    Table<Field> fields{};
    Table<Property> properties{};
    Table<Method> methods{};      ///< overloads follow one another, in the order declared
    Table<Method> constructors{}; ///< the result is a Ref for a Class, and the value itself for a Record
    Table<Enumerator> enumerators{};
    Table<Attribute> attributes{};
    Object* (*allocate)() = nullptr; ///< plain `new T`, for a Class that allows it; most callers want Create

    /// By full name ("::" or "." between its parts), else by bare name. Null when there is none.
    static const Type* Find(std::string_view name);
    /// Every class, record and enumeration of the generated tables, ordered by full name.
    static std::vector<const Type*> All();

    bool IsInteger() const { return kind >= TypeKind::Int8 && kind <= TypeKind::UInt64; }
    bool IsNumber() const { return kind >= TypeKind::Int8 && kind <= TypeKind::Double; }
    bool IsObjectReference() const { return kind == TypeKind::Ref || kind == TypeKind::Weak; }

    /// The first base class, or null.
    const Type* Base() const { return bases.empty() ? nullptr : bases.front().type; }
    /// True for `other` itself and for everything derived from it.
    bool IsA(const Type* other) const;
    /// What to add to the address of one of these to reach its `base` part; nothing when it is not one.
    std::optional<std::ptrdiff_t> OffsetOf(const Type* base) const;
    /// As New<T>(). Empty for a class that is abstract or needs arguments.
    Ref<Object> Create() const;

    // These search the bases too, most derived first, and answer null when there is no such member.
    const Field* FindField(std::string_view fieldName, const Type** owner = nullptr) const;
    const Property* FindProperty(std::string_view propertyName, const Type** owner = nullptr) const;
    const Method* FindMethod(std::string_view methodName, const Type** owner = nullptr) const;
    const Enumerator* FindEnumerator(std::string_view enumeratorName) const;
    const Enumerator* FindEnumerator(int64_t number) const;

    // Bool, numbers and Enum.
    int64_t GetInteger(const void* address) const;
    void SetInteger(void* address, int64_t number) const;
    double GetNumber(const void* address) const;
    /// Integers take the number truncated, wrapping as C++ conversions do; not-a-number gives 0.
    void SetNumber(void* address, double number) const;

    // Ref and Weak.
    /// Null when the reference is empty or its object is destroyed.
    Object* GetObject(const void* address) const;
    /// `object` is null or an `element`; the caller checks that.
    void SetObject(void* address, Object* object) const;

    // List and Array. Elements lie `element->size` apart.
    size_t Count(const void* address) const;
    void* At(void* address, size_t index) const;
};

/// A number as `SetNumber` stores it in an integer type: truncated and wrapped to 64 bits; not-a-number gives 0.
int64_t WrapToInteger(double number);

/// Owns one value of a described type, made with its default constructor.
class Value {
public:
    explicit Value(const Type* type);
    Value(Value&& other) noexcept;
    Value& operator=(Value&&) = delete;
    ~Value();

    const Type* GetType() const { return mType; }
    void* Address() const { return mAddress; }

private:
    const Type* mType;
    void* mAddress;
};

} // namespace Host
