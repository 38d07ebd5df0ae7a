// Turns C++ types into the names by which the run time knows them: "int32", "List<Ref<RUDavado::UEEntity>>",
// "Delegate<void(const string&)>". src/host/reflect/Registry.cpp reads these names back.
#pragma once

#include "Clang.h"

#include <stdexcept>

namespace Reflect {

/// Says why a type has no description, and what to use instead.
struct Undescribable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Shape { Void, Scalar, String, Enum, Class, Reference, Pointer, List, Array, Map, Optional, Delegate, Event };
enum class Passing { Value, ConstReference, Reference, Out, InOut };

struct TypeInfo {
    Shape shape = Shape::Void;
    std::string name;
    std::string cpp;                             ///< spelled so that it is valid at global scope
    std::vector<TypeInfo> parts;                 ///< element; key and element; or result and parameters
    CXCursor definition = clang_getNullCursor(); ///< of a class, when it is complete
    /// A field's `Watched` value, described as the value that it holds.
    bool watched = false;
};

/// A parameter or a result.
struct Argument {
    TypeInfo type;
    Passing passing = Passing::Value;
    bool isRvalue = false;
    /// For a type that scripts see as another: the expression that converts it, with '@' for the value.
    std::string conversion;
};

TypeInfo Describe(CXType type);
/// Exactly as the callee sees it.
Argument DescribeArgument(CXType type);
/// These two may put a conversion between the script and the callee.
Argument DescribeParameter(CXType type);
Argument DescribeResult(CXType type);

/// "const string&", "Out<int32>".
std::string NameOf(const Argument& argument);

/// False where copying would not compile although the type claims to allow it.
bool IsCopyable(const TypeInfo& type);
/// Whether the header that defines the class gives it a table.
bool HasTable(CXCursor definition);

} // namespace Reflect
