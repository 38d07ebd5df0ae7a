#include "../Files.h"
#include "Model.h"

#include <set>

#include <fmt/format.h>

namespace Reflect {
namespace {

using fmt::format;

std::string DottedName(std::string name) {
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::"))
        name.replace(at, 2, ".");
    return name;
}

std::string AvoidKeyword(const std::string& name) {
    static const std::set<std::string> kKeywords = {"end", "function", "in", "local", "nil", "repeat", "then", "until"};
    return kKeywords.contains(name) ? name + "_" : name;
}

std::string ScalarType(const std::string& name) {
    if (name == "bool")
        return "boolean";
    if (name == "float" || name == "double")
        return "number";
    if (name == "address")
        return "lightuserdata";
    return name == "type" ? "table" : "integer";
}

std::string LuaType(const TypeInfo& type);

std::string FunctionType(const TypeInfo& type) {
    std::vector<std::string> parameters;
    for (size_t i = 1; i < type.parts.size(); ++i)
        parameters.push_back(format("argument{}: {}", i, LuaType(type.parts[i])));
    const std::string result = type.parts[0].shape == Shape::Void ? "" : ": " + LuaType(type.parts[0]);
    return format("(fun({}){})", Join(parameters, ", "), result);
}

std::string LuaType(const TypeInfo& type) {
    switch (type.shape) {
    case Shape::Void: return "nil";
    case Shape::Scalar: return ScalarType(type.name);
    case Shape::String: return "string";
    case Shape::Enum:
    case Shape::Class: return DottedName(type.name);
    case Shape::Reference:
    case Shape::Pointer: return LuaType(type.parts[0]);
    case Shape::Optional: return LuaType(type.parts[0]) + "?";
    case Shape::List:
    case Shape::Array: return LuaType(type.parts[0]) + "[]";
    case Shape::Map: return format("table<{}, {}>", LuaType(type.parts[0]), LuaType(type.parts[1]));
    case Shape::Delegate:
    case Shape::Event: return FunctionType(type);
    }
    return "any";
}

std::string Comment(const Member& member, const char* indent = "") {
    std::string text;
    for (const std::string& line : SplitLines(member.comment))
        text += format("{}--- {}\n", indent, line);
    return text;
}

std::string FieldLine(const Member& member, const TypeInfo& type, bool readOnly) {
    if (!member.scriptVisible)
        return "";
    return format("{}---@field {} {}{}\n", Comment(member), member.name, LuaType(type), readOnly ? " read-only" : "");
}

std::string Function(const Class& owner, const Method& method) {
    if (!method.scriptVisible || method.name.find_first_of("+-*/%=<[") != std::string::npos)
        return "";
    std::string text = "\n" + Comment(method);
    std::string results;
    if (method.result.type.shape != Shape::Void)
        results = format("---@return {}\n", LuaType(method.result.type));
    std::vector<std::string> names;
    for (const Parameter& parameter : method.parameters) {
        const std::string name = AvoidKeyword(parameter.name);
        if (parameter.passing == Passing::Out || parameter.passing == Passing::InOut)
            results += format("---@return {} {}\n", LuaType(parameter.type), name);
        if (parameter.passing == Passing::Out)
            continue;
        text += format("---@param {}{} {}\n", name, parameter.hasDefault ? "?" : "", LuaType(parameter.type));
        names.push_back(name);
    }
    return text + results +
           format("function {}{}{}({}) end\n", DottedName(owner.type.name), method.isStatic ? "." : ":", method.name,
                  Join(names, ", "));
}

std::string Enumeration(const Class& owner) {
    const std::string name = DottedName(owner.type.name);
    std::string text = format("---@enum {}\n{} = {{\n", name, name);
    for (const Enumerator& enumerator : owner.enumerators)
        text += format("{}    {} = {},\n", Comment(enumerator, "    "), enumerator.name, enumerator.value);
    return text + "}\n";
}

std::string ClassWithMembers(const Class& owner) {
    std::vector<std::string> bases;
    for (const TypeInfo& base : owner.bases)
        bases.push_back(LuaType(base));
    std::string text = format("---@class {}{}{}\n", LuaType(owner.type), bases.empty() ? "" : " : ", Join(bases, ", "));
    for (const Field& field : owner.fields)
        text += FieldLine(field, field.type, field.readOnly);
    for (const Property& property : owner.properties)
        text += FieldLine(property, property.type, !property.setter);
    text += DottedName(owner.type.name) + " = {}\n";
    for (const Method& constructor : owner.constructors)
        text += Function(owner, constructor);
    for (const Method& method : owner.methods)
        text += Function(owner, method);
    return text;
}

/// Scripts reach a class through the tables of its namespaces and enclosing classes (`RUDavado.UEScene`), so a
/// language server must know those tables too. `defined` holds the tables that the text has so far.
std::string EnclosingTables(const std::string& name, std::set<std::string>& defined) {
    std::string text;
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 2)) {
        if (const std::string prefix = name.substr(0, at); defined.insert(prefix).second)
            text += format("{0} = {0} or {{}}\n", DottedName(prefix));
    }
    defined.insert(name);
    return text;
}

} // namespace

std::string WriteReference(const std::vector<Class>& classes) {
    std::string text;
    std::set<std::string> defined;
    for (const Class& each : classes) {
        if (each.scriptVisible)
            text += EnclosingTables(each.type.name, defined) + "\n" + Comment(each) +
                    (each.type.shape == Shape::Enum ? Enumeration(each) : ClassWithMembers(each));
    }
    return text;
}

} // namespace Reflect
