// Plain C++ views of libclang's cursors and types.
#pragma once

#include <clang-c/Index.h>

#include <string>
#include <string_view>
#include <vector>

namespace Reflect {

/// Parses one file with function bodies skipped. Prints the errors and throws when there are any.
/// The standard headers come from `precompiled`, which is made when it is missing or out of date.
CXCursor Parse(const std::string& file, const std::vector<std::string>& flags, const std::string& precompiled);

std::string Take(CXString text);
std::string Name(CXCursor cursor);
/// "A::B::C", without inline namespaces and template arguments.
std::string QualifiedName(CXCursor cursor);
std::string Spelling(CXType type);
/// "file:line:column".
std::string Where(CXCursor cursor);
unsigned OffsetOf(CXSourceLocation location);
bool IsInMainFile(CXCursor cursor);

std::vector<CXCursor> Children(CXCursor cursor);
std::vector<CXCursor> Parameters(CXCursor function);
/// The texts of the declaration's UE_ markers.
std::vector<std::string> Marks(CXCursor cursor);
bool HasMark(CXCursor cursor, std::string_view mark);

bool IsClass(CXCursor cursor);
bool IsPublic(CXCursor cursor);
/// A template, an instance of one, or something declared inside either.
bool IsTemplated(CXCursor cursor);
/// Has no name, or lies in something that has none.
bool IsUnnamed(CXCursor cursor);

struct BaseClass {
    CXCursor definition;
    bool isVirtual;
};

/// The public bases. One that is a template instance is replaced by its own bases.
std::vector<BaseClass> Bases(CXCursor definition);
/// True for the class of that name too.
bool DerivesFrom(CXCursor definition, std::string_view qualifiedName);

} // namespace Reflect
