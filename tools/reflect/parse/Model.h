// What the generator learns from one header, before it is written out as tables or as the script reference.
#pragma once

#include "Types.h"

#include <optional>

namespace Reflect {

struct Attribute {
    std::string name;
    std::vector<std::string> arguments; ///< each a C++ string literal
};

struct Member {
    std::string name;
    std::string comment;
    std::vector<Attribute> attributes;
    bool isStatic = false;
    bool saved = false;
    bool scriptVisible = false;
};

struct Field : Member {
    TypeInfo type;
    bool readOnly = false;
    bool isConstant = false; ///< a static number or text whose value is known at compile time
};

struct Parameter : Argument {
    std::string name;
    bool hasDefault = false;
};

enum class Callee {
    Method,
    FreeOperator,
    Constructor,
    ImplicitConstructor, ///< its parameters, if any, are the fields of an aggregate
};

struct Method : Member {
    Callee callee = Callee::Method;
    std::vector<Parameter> parameters;
    Argument result;
    bool isConst = false;
};

struct Property : Member {
    TypeInfo type;
    std::optional<Method> getter;
    std::optional<Method> setter;
};

struct Enumerator : Member {
    long long value = 0;
};

/// A class, a record or an enumeration.
struct Class : Member {
    TypeInfo type;
    bool isObject = false;
    bool byReference = false;
    bool canAllocate = false;
    std::vector<TypeInfo> bases;
    std::vector<Field> fields;
    std::vector<Property> properties;
    std::vector<Method> methods;
    std::vector<Method> constructors;
    std::vector<Enumerator> enumerators;
};

/// Prints "file:line: error" for each declaration that cannot be bound, and then throws.
std::vector<Class> ReadHeader(CXCursor unit);

std::string WriteTables(const std::string& header, const std::vector<Class>& classes);
/// Annotations in the form that Lua language servers read.
std::string WriteReference(const std::vector<Class>& classes);

} // namespace Reflect
