#include "Types.h"

#include "../Files.h"

#include <algorithm>
#include <map>

namespace Reflect {
namespace {

CXType Bare(CXType type) {
    return clang_getUnqualifiedType(clang_getCanonicalType(type));
}

CXType TemplateArgument(CXType type, unsigned index) {
    return clang_Type_getTemplateArgumentAsType(type, index);
}

std::string ClassName(CXType type) {
    return type.kind == CXType_Record ? QualifiedName(clang_getTypeDeclaration(type)) : "";
}

bool IsCharacter(CXType type) {
    return type.kind == CXType_Char_S || type.kind == CXType_Char_U;
}

const char* ScalarName(CXTypeKind kind) {
    switch (kind) {
    case CXType_Bool: return "bool";
    case CXType_Char_S:
    case CXType_SChar: return "int8";
    case CXType_Char_U:
    case CXType_UChar: return "uint8";
    case CXType_Short: return "int16";
    case CXType_Char16:
    case CXType_UShort: return "uint16";
    case CXType_Int: return "int32";
    case CXType_Char32:
    case CXType_UInt: return "uint32";
    case CXType_Long:
    case CXType_LongLong: return "int64";
    case CXType_ULong:
    case CXType_ULongLong: return "uint64";
    case CXType_Float: return "float";
    case CXType_Double: return "double";
    default: return nullptr;
    }
}

[[noreturn]] void Reject(CXType type, const std::string& reason) {
    throw Undescribable("'" + Spelling(type) + "' " + reason);
}

TypeInfo Compose(Shape shape, const std::string& prefix, CXType type, std::vector<TypeInfo> parts) {
    std::vector<std::string> names;
    for (const TypeInfo& part : parts)
        names.push_back(part.name);
    return {shape, prefix + "<" + Join(names, ",") + ">", Spelling(type), std::move(parts)};
}

/// Containers hold their elements, so these must be complete.
TypeInfo DescribeElement(CXType type) {
    TypeInfo element = Describe(type);
    if (element.shape == Shape::Class && clang_Cursor_isNull(element.definition))
        Reject(type, "is only declared here: include its header");
    return element;
}

TypeInfo DescribeList(const std::string& prefix, CXType type) {
    TypeInfo element = DescribeElement(TemplateArgument(type, 0));
    if (element.name == "bool")
        Reject(type, "packs its elements into bits: use List<uint8_t> or std::array<bool, N>");
    return Compose(Shape::List, prefix, type, {std::move(element)});
}

/// A built-in array is handled as the std::array of the same layout, which can be copied.
TypeInfo DescribeArray(CXType elementType, long long length) {
    TypeInfo element = DescribeElement(elementType);
    const std::string count = std::to_string(length);
    return {Shape::Array,
            "Array<" + element.name + "," + count + ">",
            "std::array<" + element.cpp + ", " + count + ">",
            {element}};
}

TypeInfo DescribeCallback(Shape shape, CXType function) {
    const std::string prefix = shape == Shape::Event ? "Event" : "Delegate";
    const Argument result = DescribeArgument(clang_getResultType(function));
    if (result.passing != Passing::Value)
        Reject(function, "answers a reference, which a script function cannot");
    TypeInfo callback{shape, "", "Host::" + prefix + "<" + Spelling(function) + ">", {result.type}};
    std::vector<std::string> names;
    for (int i = 0; i < clang_getNumArgTypes(function); ++i) {
        const Argument parameter = DescribeArgument(clang_getArgType(function, i));
        if (parameter.isRvalue)
            Reject(function, "takes an rvalue reference: take the value instead");
        names.push_back(NameOf(parameter));
        callback.parts.push_back(parameter.type);
    }
    callback.name = prefix + "<" + result.type.name + "(" + Join(names, ",") + ")>";
    return callback;
}

TypeInfo DescribeReference(Shape shape, const std::string& prefix, CXType type, CXType target) {
    TypeInfo element = Describe(target);
    if (element.shape != Shape::Class)
        Reject(type, "does not point at a class: use a value, Out<T>, Bytes or void*");
    return Compose(shape, prefix, type, {std::move(element)});
}

TypeInfo DescribeRecord(CXType type) {
    static const std::map<std::string, std::string> kMaps = {
        {"Host::OrderedMap", "OrderedMap"}, {"std::map", "SortedMap"}, {"std::unordered_map", "HashMap"}};

    const std::string name = ClassName(type);
    const std::string cpp = Spelling(type);
    const CXType first = TemplateArgument(type, 0);
    if (name == "std::basic_string" && IsCharacter(first))
        return {Shape::String, "string", cpp};
    if (name == "std::basic_string_view" && IsCharacter(first))
        return {Shape::String, "string_view", cpp};
    if (name == "Host::Watched") {
        TypeInfo value = Describe(first);
        value.watched = true;
        return value;
    }
    if (name == "Host::Ref" || name == "Host::Weak")
        return DescribeReference(Shape::Reference, name.substr(name.rfind(':') + 1), type, first);
    if (name == "Host::List" || name == "std::vector")
        return DescribeList("List", type);
    if (name == "std::array")
        return DescribeArray(first, std::stoll(cpp.substr(cpp.rfind(',') + 1)));
    if (name == "std::optional")
        return Compose(Shape::Optional, "Optional", type, {DescribeElement(first)});
    if (name == "Host::Delegate" || name == "Host::Event")
        return DescribeCallback(name == "Host::Event" ? Shape::Event : Shape::Delegate, first);
    if (const auto map = kMaps.find(name); map != kMaps.end())
        return Compose(Shape::Map, map->second, type,
                       {DescribeElement(first), DescribeElement(TemplateArgument(type, 1))});

    const CXCursor declaration = clang_getTypeDeclaration(type);
    if (name.starts_with("std::") || IsTemplated(declaration) || IsUnnamed(declaration) || !IsClass(declaration))
        Reject(type, "has no description: docs/reflection.md lists the types that have one");
    return {Shape::Class, name, "::" + name, {}, clang_getCursorDefinition(declaration)};
}

TypeInfo DescribeEnum(CXType type) {
    const CXCursor declaration = clang_getTypeDeclaration(type);
    if (IsUnnamed(declaration))
        Reject(type, "has no name");
    const bool hasTable =
        !IsTemplated(declaration) && !clang_Location_isInSystemHeader(clang_getCursorLocation(declaration));
    if (hasTable)
        return {Shape::Enum,
                QualifiedName(declaration),
                Spelling(type),
                {Describe(clang_getEnumDeclIntegerType(declaration))}};
    return {Shape::Scalar, Describe(clang_getEnumDeclIntegerType(declaration)).name, Spelling(type)};
}

TypeInfo DescribePointer(CXType type) {
    const CXType target = Bare(clang_getPointeeType(type));
    if (target.kind == CXType_Void)
        return {Shape::Scalar, "address", Spelling(type)};
    if (ClassName(target) == "Host::Type")
        return {Shape::Scalar, "type", Spelling(type)};
    return DescribeReference(Shape::Pointer, "Pointer", type, target);
}

/// Out<T> and InOut<T> are plain references, known only by how they are written.
Passing ReferencePassing(CXType written) {
    const std::string spelling = Spelling(written);
    const std::string head = spelling.substr(0, spelling.find('<'));
    if (head == "Out" || head.ends_with("::Out"))
        return Passing::Out;
    return head == "InOut" || head.ends_with("::InOut") ? Passing::InOut : Passing::Reference;
}

CXType WithoutReference(CXType type) {
    return Bare(clang_getNonReferenceType(clang_getCanonicalType(type)));
}

bool IsCString(CXType type) {
    const CXType target = clang_getPointeeType(type);
    return type.kind == CXType_Pointer && IsCharacter(target) && clang_isConstQualifiedType(target);
}

Argument AsString(std::string conversion) {
    return {{Shape::String, "string", "std::string"}, Passing::Value, false, std::move(conversion)};
}

TypeInfo ListOfSpan(CXType span) {
    TypeInfo list = DescribeList("List", span);
    list.cpp = "Host::List<" + list.parts[0].cpp + ">";
    return list;
}

bool HasMarkedMember(CXCursor definition) {
    return std::ranges::any_of(Children(definition), [](CXCursor member) {
        return !IsClass(member) && member.kind != CXCursor_EnumDecl &&
               std::ranges::any_of(Marks(member), [](const std::string& mark) {
                   return mark == "saved" || mark == "script" || mark.starts_with("attribute:");
               });
    });
}

/// The compiler calls such a class copyable, and then fails inside the container's copy.
bool HoldsUniquePointer(CXCursor definition) {
    return std::ranges::any_of(Children(definition), [](CXCursor member) {
        if (member.kind != CXCursor_FieldDecl && member.kind != CXCursor_CXXBaseSpecifier)
            return false;
        const CXType type = clang_getCanonicalType(clang_getCursorType(member));
        const CXCursor inner = clang_getCursorDefinition(clang_getTypeDeclaration(type));
        return Spelling(type).find("std::unique_ptr") != std::string::npos ||
               (IsClass(inner) && !IsTemplated(inner) && HoldsUniquePointer(inner));
    });
}

} // namespace

TypeInfo Describe(CXType type) {
    const CXType canonical = clang_getCanonicalType(type);
    if (canonical.kind == CXType_ConstantArray)
        return DescribeArray(clang_getArrayElementType(canonical), clang_getArraySize(canonical));
    type = Bare(type);
    if (const char* scalar = ScalarName(type.kind))
        return {Shape::Scalar, scalar, Spelling(type)};
    switch (type.kind) {
    case CXType_Void: return {Shape::Void, "void", "void"};
    case CXType_Enum: return DescribeEnum(type);
    case CXType_Record: return DescribeRecord(type);
    case CXType_Pointer: return DescribePointer(type);
    default: Reject(type, "has no description: docs/reflection.md lists the types that have one");
    }
}

Argument DescribeArgument(CXType type) {
    const CXType canonical = clang_getCanonicalType(type);
    if (canonical.kind == CXType_ConstantArray || canonical.kind == CXType_IncompleteArray)
        Reject(type, "is passed as a bare pointer: use std::span or std::array");
    if (canonical.kind == CXType_LValueReference) {
        const CXType target = clang_getPointeeType(canonical);
        return {Describe(target),
                clang_isConstQualifiedType(target) ? Passing::ConstReference : ReferencePassing(type)};
    }
    return {DescribeElement(WithoutReference(type)), Passing::Value, canonical.kind == CXType_RValueReference};
}

Argument DescribeParameter(CXType type) {
    const CXType canonical = clang_getCanonicalType(type);
    if (canonical.kind == CXType_LValueReference && !clang_isConstQualifiedType(clang_getPointeeType(canonical)))
        return DescribeArgument(type);

    const CXType bare = WithoutReference(type);
    const std::string name = ClassName(bare);
    if (IsCString(bare))
        return AsString("@.c_str()");
    if (name == "std::filesystem::path")
        return AsString("std::filesystem::path(@)");
    if (name == "std::span") {
        const bool readOnly = clang_isConstQualifiedType(TemplateArgument(bare, 0));
        if (Spelling(bare).ends_with(", 18446744073709551615>") || Spelling(bare).find(',') == std::string::npos)
            return {ListOfSpan(bare), readOnly ? Passing::ConstReference : Passing::Reference, false,
                    Spelling(bare) + "(@.data(), @.size())"};
    }
    if (name == "std::function") {
        const std::string function = Spelling(bare);
        return {DescribeCallback(Shape::Delegate, TemplateArgument(bare, 0)), Passing::Value, false,
                "(@ ? " + function + "(@) : " + function + "())"};
    }
    return DescribeArgument(type);
}

Argument DescribeResult(CXType type) {
    const CXType bare = WithoutReference(type);
    const std::string name = ClassName(bare);
    if (IsCString(bare))
        return AsString("Host::Tables::TextOrEmpty(@)");
    if (name == "std::filesystem::path")
        return AsString("@.string()");
    if (name == "std::span") {
        const TypeInfo list = ListOfSpan(bare);
        return {list, Passing::Value, false, "Host::Tables::CopyRange<" + list.cpp + ">(@)"};
    }
    if (name == "Host::Type")
        return {{Shape::Scalar, "type", "const Host::Type*"}, Passing::Value, false, "&@"};
    return DescribeArgument(type);
}

std::string NameOf(const Argument& argument) {
    const std::string& name = argument.type.name;
    switch (argument.passing) {
    case Passing::ConstReference: return "const " + name + "&";
    case Passing::Reference: return name + "&";
    case Passing::Out: return "Out<" + name + ">";
    case Passing::InOut: return "InOut<" + name + ">";
    default: return name;
    }
}

bool IsCopyable(const TypeInfo& type) {
    if (type.shape == Shape::Class)
        return !HoldsUniquePointer(type.definition);
    const bool isContainer = type.shape >= Shape::List && type.shape <= Shape::Optional;
    return !isContainer || std::ranges::all_of(type.parts, IsCopyable);
}

bool HasTable(CXCursor definition) {
    if (HasMark(definition, "script") || HasMark(definition, "record") || HasMarkedMember(definition) ||
        QualifiedName(definition) == "Host::Object")
        return true;
    return std::ranges::any_of(Bases(definition), [](const BaseClass& base) { return HasTable(base.definition); });
}

} // namespace Reflect
