/*
 * Parses a file with libclang on top of a precompiled header, and turns its cursors and types into
 * strings, vectors and yes-or-no answers. Parse comes first, since the other functions work on the
 * cursors of a parsed unit. Strings from libclang pass through Take, which copies and frees them.
 * Questions about the surroundings of a declaration climb its semantic parents until the
 * translation unit. Bases looks through template instances to the ordinary classes behind them,
 * and DerivesFrom repeats that for each base it finds.
 */
#include "Clang.h"

#include "../Files.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace Reflect {
namespace {

constexpr int kMostErrorsShown = 12;

CXTranslationUnit TryParse(const std::string& file, const std::vector<std::string>& flags, unsigned options) {
    // One index serves the units of this process. Declarations from the precompiled header are
    // left out when a unit's children are visited, and libclang prints nothing itself because
    // CheckErrors does.
    static const CXIndex index = clang_createIndex(/*excludeDeclarationsFromPCH=*/1, /*displayDiagnostics=*/0);
    // These pointers lead into the strings of `flags`, which stay alive for the length of the
    // call.
    std::vector<const char*> arguments;
    for (const std::string& flag : flags)
        arguments.push_back(flag.c_str());
    return clang_parseTranslationUnit(index, file.c_str(), arguments.data(), static_cast<int>(arguments.size()),
                                      nullptr, 0, options | CXTranslationUnit_SkipFunctionBodies);
}

void CheckErrors(CXTranslationUnit unit, const std::string& file) {
    if (!unit)
        throw std::runtime_error("cannot parse " + file);
    int errors = 0;
    // Only errors count towards the limit, so warnings neither use it up nor make the parse fail.
    for (unsigned i = 0; i < clang_getNumDiagnostics(unit) && errors < kMostErrorsShown; ++i) {
        const CXDiagnostic diagnostic = clang_getDiagnostic(unit, i);
        if (clang_getDiagnosticSeverity(diagnostic) < CXDiagnostic_Error)
            continue;
        const std::string text = Take(clang_formatDiagnostic(diagnostic, clang_defaultDiagnosticDisplayOptions()));
        std::fprintf(stderr, "%s\n", text.c_str());
        ++errors;
    }
    if (errors > 0)
        throw std::runtime_error(file + " does not compile");
}

/// Works from a copy of the project's prefix header, so that the result belongs to no one checkout.
void Precompile(std::vector<std::string> flags, const std::string& output) {
    const std::string header = output + ".h";
    WriteFileIfChanged(header, ReadFile("cmake/Precompiled.h"));
    // Without timestamps in it, the precompiled file is not refused merely because a header it was
    // built from has a new modification time.
    flags.insert(flags.end(), {"-x", "c++-header", "-Xclang", "-fno-pch-timestamp"});
    const CXTranslationUnit unit =
        TryParse(header, flags, CXTranslationUnit_Incomplete | CXTranslationUnit_ForSerialization);
    CheckErrors(unit, header);
    // Saved under another name and then renamed, so that a process that starts meanwhile does not
    // load half a file.
    const auto temporary = TemporaryName(output);
    if (clang_saveTranslationUnit(unit, temporary.c_str(), CXSaveTranslationUnit_None) != CXSaveError_None)
        throw std::runtime_error("cannot write " + output);
    std::filesystem::rename(temporary, output);
}

// The canonical type looks through aliases. A class that is declared but not defined gives a null
// cursor, which callers must test for.
CXCursor DefinitionOf(CXType type) {
    return clang_getCursorDefinition(clang_getTypeDeclaration(clang_getCanonicalType(type)));
}

/// libclang does not show the inside of a template instance, so its bases are read off the template.
void CollectBases(CXCursor definition, CXType instance, std::vector<BaseClass>& bases) {
    std::vector<std::string> templateParameters;
    for (const CXCursor child : Children(definition)) {
        // The parameters precede the bases among the children, so they are all known when a base
        // is looked up.
        if (child.kind == CXCursor_TemplateTypeParameter || child.kind == CXCursor_NonTypeTemplateParameter)
            templateParameters.push_back(Name(child));
        if (child.kind != CXCursor_CXXBaseSpecifier || !IsPublic(child))
            continue;

        CXType type = clang_getCursorType(child);
        // A base may be a template parameter itself. In `template <class T, class U> struct A :
        // U`, U is found at index 1, and argument 1 of the instance takes its place.
        const auto parameter = std::ranges::find(templateParameters, Spelling(type));
        if (parameter != templateParameters.end())
            type = clang_Type_getTemplateArgumentAsType(instance, parameter - templateParameters.begin());
        const CXCursor base = DefinitionOf(type);
        // Passes over a base without a visible definition, one that leads back to the same class,
        // and the standard library's classes.
        if (clang_Cursor_isNull(base) || clang_equalCursors(base, definition) ||
            QualifiedName(base).starts_with("std::"))
            continue;

        // A base that is still a bare template is searched with the arguments of the current
        // instance, and an instance is searched through its template with its own arguments. Only
        // an ordinary class is listed, so the result contains no template.
        const CXCursor pattern = clang_getCursorDefinition(clang_getSpecializedCursorTemplate(base));
        if (base.kind == CXCursor_ClassTemplate)
            CollectBases(base, instance, bases);
        else if (!clang_Cursor_isNull(pattern))
            CollectBases(pattern, clang_getCanonicalType(type), bases);
        else
            bases.push_back({base, clang_isVirtualBase(child) != 0});
    }
}

bool IsScope(CXCursor cursor) {
    return !clang_isInvalid(cursor.kind) && cursor.kind != CXCursor_TranslationUnit;
}

} // namespace

CXCursor Parse(const std::string& file, const std::vector<std::string>& flags, const std::string& precompiled) {
    std::vector<std::string> allFlags = flags;
    // The include folders are relative, as is the prefix header that Precompile reads, so the
    // process must run in the project's root.
    allFlags.insert(allFlags.end(), {"-x", "c++", "-include-pch", precompiled, "-Isrc", "-Itests", "-I."});
    // No unit means that the precompiled file is missing or that libclang refused to go on, so it
    // is built anew and the parse tried once more. Ordinary errors in the source still give a
    // unit, and are left to CheckErrors.
    CXTranslationUnit unit = std::filesystem::exists(precompiled) ? TryParse(file, allFlags, 0) : nullptr;
    if (!unit) {
        Precompile(flags, precompiled);
        unit = TryParse(file, allFlags, 0);
    }
    CheckErrors(unit, file);
    // The unit is not disposed of, because the cursor returned, and those reached from it, point
    // into it.
    return clang_getTranslationUnitCursor(unit);
}

std::string Take(CXString text) {
    // The copy must be made before the disposal, which frees the characters. A null string becomes
    // an empty one.
    const char* characters = clang_getCString(text);
    std::string copy = characters ? characters : "";
    clang_disposeString(text);
    return copy;
}

std::string Name(CXCursor cursor) {
    return Take(clang_getCursorSpelling(cursor));
}

std::string QualifiedName(CXCursor cursor) {
    std::string name = Name(cursor);
    // Puts the scopes in front from the inside out: Run, then B::Run, then A::B::Run. Unnamed
    // scopes add nothing, so no empty part appears between the colons.
    for (CXCursor scope = clang_getCursorSemanticParent(cursor); IsScope(scope);
         scope = clang_getCursorSemanticParent(scope)) {
        const std::string scopeName = Name(scope);
        if (!scopeName.empty() && !clang_Cursor_isInlineNamespace(scope))
            name = scopeName + "::" + name;
    }
    return name;
}

std::string Spelling(CXType type) {
    return Take(clang_getTypeSpelling(type));
}

std::string Where(CXCursor cursor) {
    CXFile file = nullptr;
    unsigned line = 0;
    unsigned column = 0;
    // For a declaration that a macro produces, this is the place where the macro is used, not
    // where it is defined.
    clang_getExpansionLocation(clang_getCursorLocation(cursor), &file, &line, &column, nullptr);
    return Take(clang_getFileName(file)) + ":" + std::to_string(line) + ":" + std::to_string(column);
}

unsigned OffsetOf(CXSourceLocation location) {
    unsigned offset = 0;
    clang_getExpansionLocation(location, nullptr, nullptr, nullptr, &offset);
    return offset;
}

bool IsInMainFile(CXCursor cursor) {
    const CXTranslationUnit unit = clang_Cursor_getTranslationUnit(cursor);
    // Looked up once and kept, so this function serves a single translation unit per process.
    static const CXFile mainFile = clang_getFile(unit, Take(clang_getTranslationUnitSpelling(unit)).c_str());
    CXFile file = nullptr;
    clang_getExpansionLocation(clang_getCursorLocation(cursor), &file, nullptr, nullptr, nullptr);
    return clang_File_isEqual(file, mainFile);
}

std::vector<CXCursor> Children(CXCursor cursor) {
    std::vector<CXCursor> children;
    // libclang takes a plain function pointer, so the lambda captures nothing and gets the vector
    // as client data. Continue, unlike Recurse, stays with the direct children.
    const auto collect = [](CXCursor child, CXCursor, CXClientData list) {
        static_cast<std::vector<CXCursor>*>(list)->push_back(child);
        return CXChildVisit_Continue;
    };
    clang_visitChildren(cursor, collect, &children);
    return children;
}

std::vector<CXCursor> Parameters(CXCursor function) {
    std::vector<CXCursor> parameters;
    // The count is -1 for a cursor that has no arguments to list, which leaves the result empty.
    for (int i = 0; i < clang_Cursor_getNumArguments(function); ++i)
        parameters.push_back(clang_Cursor_getArgument(function, i));
    return parameters;
}

std::vector<std::string> Marks(CXCursor cursor) {
    std::vector<std::string> marks;
    if (!clang_Cursor_hasAttrs(cursor))
        return marks;
    for (const CXCursor child : Children(cursor)) {
        if (child.kind == CXCursor_AnnotateAttr)
            marks.push_back(Name(child));
    }
    return marks;
}

bool HasMark(CXCursor cursor, std::string_view mark) {
    return std::ranges::count(Marks(cursor), mark) > 0;
}

bool IsClass(CXCursor cursor) {
    return cursor.kind == CXCursor_ClassDecl || cursor.kind == CXCursor_StructDecl;
}

bool IsPublic(CXCursor cursor) {
    // Something declared outside a class has no access specifier, and counts as public.
    const CX_CXXAccessSpecifier access = clang_getCXXAccessSpecifier(cursor);
    return access != CX_CXXPrivate && access != CX_CXXProtected;
}

bool IsTemplated(CXCursor cursor) {
    // The climb makes a plain class nested in a template count as well. A specialized template
    // that is not null marks an instance or a specialization.
    for (; IsScope(cursor); cursor = clang_getCursorSemanticParent(cursor)) {
        if (cursor.kind == CXCursor_ClassTemplate || cursor.kind == CXCursor_ClassTemplatePartialSpecialization ||
            !clang_Cursor_isNull(clang_getSpecializedCursorTemplate(cursor)))
            return true;
    }
    return false;
}

bool IsUnnamed(CXCursor cursor) {
    for (; IsScope(cursor); cursor = clang_getCursorSemanticParent(cursor)) {
        if (clang_Cursor_isAnonymous(cursor))
            return true;
    }
    return false;
}

std::vector<BaseClass> Bases(CXCursor definition) {
    std::vector<BaseClass> bases;
    CollectBases(definition, clang_getCursorType(definition), bases);
    return bases;
}

bool DerivesFrom(CXCursor definition, std::string_view qualifiedName) {
    // The search goes on through the bases of each base and ends at classes that have none. Bases
    // gives public ones only, so private inheritance does not count.
    return QualifiedName(definition) == qualifiedName || std::ranges::any_of(Bases(definition), [&](const auto& base) {
               return DerivesFrom(base.definition, qualifiedName);
           });
}

} // namespace Reflect
