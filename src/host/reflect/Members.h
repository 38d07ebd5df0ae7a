// The rows of the generated tables: fields, properties, methods and the operations of containers.
// All are plain aggregates, so that a table is constant data and costs next to nothing to compile.
#pragma once

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace Host {

class Object;
class Type;

/// A view of constant rows.
template <class Row>
struct Table {
    const Row* rows;
    size_t count;

    const Row* begin() const { return rows; }
    const Row* end() const { return rows + count; }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const Row& operator[](size_t index) const { return rows[index]; }
};

/// Reads as a `const Type*`. Tables name types indirectly because they are looked up by name at run time.
struct TypeRef {
    const Type* const* slot;

    const Type* Get() const { return *slot; }
    const Type* operator->() const { return *slot; }
    operator const Type*() const { return *slot; }
};

/// One UE_ATTRIBUTE(Name, arguments...). Arguments are kept as written, string literals without their quotes.
struct Attribute {
    const char* name;
    Table<const char*> arguments;
};

/// The first attribute of that name, or null.
const Attribute* FindAttribute(Table<Attribute> attributes, const char* name);

enum class Passing : uint8_t {
    Value,          ///< T or T&&
    ConstReference, ///< const T&
    Reference,      ///< T&: the callee works on the caller's own value
    Out,            ///< Out<T>: takes no argument from a script and gives one more result
    InOut,          ///< InOut<T>: takes an argument and gives one more result
};

/// `type` is the bare T, whatever the passing.
struct Parameter {
    const char* name;
    TypeRef type;
    Passing passing;
    bool hasDefault;
};

struct Signature {
    Table<Parameter> parameters;
    TypeRef result;        ///< of kind Void when there is none
    Passing resultPassing; ///< Value, ConstReference or Reference
};

/// Calls one method.
/// - `self` is the address of the class that lists the method; statics and constructors ignore it.
/// - `arguments` has one entry for each parameter: the address of a live value of its `type` (also for Out).
///   Trailing parameters with defaults are left out by making all their entries null.
/// - `result` is raw storage. A Value result is constructed there and the caller destroys it; for a reference
///   result its address is stored there as a void*.
using Thunk = void (*)(void* self, void** arguments, void* result);

/// A script's way into one method, compiled for its signature: it reads the arguments straight from the stack and
/// pushes the results, and answers -1 for anything unusual, including every error, which the general conversion takes.
using ScriptEntry = int (*)(lua_State* L);

/// Operators are methods named "operator+", "operator==" and so on; unary minus has no operand besides self.
/// Free and friend operators of a script-visible record are listed as its static methods.
struct Method {
    const char* name;
    Thunk call;
    Signature signature;
    bool isStatic;
    bool isConst;
    /// False for a method that is listed only because it is marked UE_MESSAGE.
    bool scriptVisible;
    /// Null where the signature needs the general conversion.
    ScriptEntry entry;
    /// `entry` as a script function that takes the general way itself where `entry` does not; null for constructors.
    ScriptEntry function;
};

struct Field {
    const char* name;
    TypeRef type;
    std::ptrdiff_t offset; ///< within the class that lists it
    void* staticAddress;   ///< null unless the field is static
    bool readOnly;
    bool saved;
    bool scriptVisible;
    Table<Attribute> attributes;
    /// Whether it is a `Watched` field, whose changes raise `FieldChanges`.
    bool watched = false;

    void* Address(void* self) const { return staticAddress ? staticAddress : static_cast<char*>(self) + offset; }
};

/// The getter takes nothing and the setter one argument; either may be null.
struct Property {
    const char* name;
    TypeRef type;
    const Method* getter;
    const Method* setter;
    bool isStatic;
    bool saved;
    bool scriptVisible;
    Table<Attribute> attributes;
};

struct Enumerator {
    const char* name;
    int64_t value;
    Table<Attribute> attributes;
};

/// `construct` and `copy` take raw storage; `assign` and `destroy` take a live value.
struct ValueOps {
    void (*construct)(void* storage);
    void (*copy)(void* storage, const void* source);
    void (*assign)(void* target, const void* source);
    void (*destroy)(void* target);
};

/// Indices are not checked. New elements are default-constructed; `insert` answers the new one.
struct ListOps {
    size_t (*count)(const void* list);
    void* (*at)(void* list, size_t index);
    void (*resize)(void* list, size_t count);
    void* (*insert)(void* list, size_t index);
    void (*erase)(void* list, size_t index);
};

struct MapOps {
    using Visitor = void (*)(void* context, const void* key, void* value);

    size_t (*count)(const void* map);
    void* (*find)(void* map, const void* key);   ///< null when absent
    void* (*insert)(void* map, const void* key); ///< the key's value, default-constructed when new
    bool (*erase)(void* map, const void* key);
    void (*clear)(void* map);
    void (*forEach)(void* map, Visitor visit, void* context); ///< the map must not change meanwhile
};

struct OptionalOps {
    void* (*get)(void* optional);     ///< null when absent
    void* (*emplace)(void* optional); ///< makes it hold a default value, and answers that
    void (*reset)(void* optional);
};

class DynamicFunction;

struct DelegateOps {
    bool (*isSet)(const void* delegate);
    bool (*equals)(const void* first, const void* second);
    /// Makes the delegate call `function`, which it keeps alive. Two delegates are equal when bound to the same
    /// object, so keep one DynamicFunction for each script function.
    void (*bind)(void* delegate, DynamicFunction& function, const Type* delegateType);
    /// What `bind` was given, or null for any other delegate.
    DynamicFunction* (*target)(const void* delegate);
    Thunk call; ///< `self` is the delegate
};

/// `delegate` is a value of the event type's `element`.
struct EventOps {
    size_t (*count)(const void* event);
    void (*add)(void* event, const void* delegate);
    void (*remove)(void* event, const void* delegate);
    void (*clear)(void* event);
    Thunk fire; ///< `self` is the event; there is no result
};

} // namespace Host
