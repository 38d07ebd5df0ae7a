/*
 * Finds marks by name in a table of attributes and turns their textual arguments into typed
 * attribute objects. Each `Find` looks for one name and gives no value when the mark is absent,
 * which keeps a missing mark distinct from one without arguments. The `GetFieldFlag` methods drop
 * that distinction: an unknown property and an unmarked one both give `Null`.
 */
#include "files/PropertyAttributes.h"

#include "files/CommonUtility.h"
#include "host/reflect/Type.h"
#include "host/text/Strings.h"

namespace RUDavado {
namespace {

/// Empty when the mark has no such argument.
std::string Argument(const Attribute& mark, size_t index) {
    return index < mark.arguments.size() ? mark.arguments[index] : "";
}

/// The enumerator may be written with or without its enumeration's name.
template <class Enum>
Enum EnumArgument(const Attribute& mark) {
    const std::string written = Argument(mark, 0);
    // Finds the second colon of the last "::". In "Kind::Item" that is index 5, so the name is
    // taken from index 6 and is "Item".
    const size_t scope = written.rfind(':');
    // A name that matches no enumerator gives the value 0, and the last argument asks for that to
    // be logged.
    return CommonUtility::GetEnum<Enum>(scope == std::string::npos ? written : written.substr(scope + 1), true);
}

} // namespace

const UEDisplayNameAttribute UEDisplayNameAttribute::Default;

std::optional<UEDisplayNameAttribute> UEDisplayNameAttribute::Find(Table<Attribute> attributes) {
    if (const Attribute* mark = FindAttribute(attributes, "DisplayName"))
        return UEDisplayNameAttribute(Argument(*mark, 0));
    return std::nullopt;
}

std::optional<UEPropertyShowAttribute> UEPropertyShowAttribute::Find(Table<Attribute> attributes) {
    const Attribute* mark = FindAttribute(attributes, "PropertyShow");
    if (!mark)
        return std::nullopt;
    // Has to come before the conversion, which would turn an empty argument into the enumerator 0
    // instead of the attribute's own default.
    if (Argument(*mark, 0).empty())
        return UEPropertyShowAttribute();
    return UEPropertyShowAttribute(EnumArgument<UEPropertyShowType>(*mark));
}

std::optional<UEEditorFieldAttribute> UEEditorFieldAttribute::Find(Table<Attribute> attributes) {
    if (const Attribute* mark = FindAttribute(attributes, "EditorField"))
        return UEEditorFieldAttribute(EnumArgument<UEEditorFieldTypes>(*mark));
    return std::nullopt;
}

UEEditorFieldTypes UEEditorFieldAttribute::GetFieldFlag(const Property& pro) {
    const std::optional<UEEditorFieldAttribute> field = Find(pro.attributes);
    return field ? field->FieldTypeName() : UEEditorFieldTypes::Null;
}

UEEditorFieldTypes UEEditorFieldAttribute::GetFieldFlag(const Object& obj, const std::string& proName) {
    const Property* property = obj.GetType().FindProperty(proName);
    return property ? GetFieldFlag(*property) : UEEditorFieldTypes::Null;
}

std::optional<UEPropertyNotSupportAttribute> UEPropertyNotSupportAttribute::Find(Table<Attribute> attributes) {
    if (FindAttribute(attributes, "PropertyNotSupport"))
        return UEPropertyNotSupportAttribute();
    return std::nullopt;
}

std::optional<MinMaxRangeAttribute> MinMaxRangeAttribute::Find(Table<Attribute> attributes) {
    const Attribute* mark = FindAttribute(attributes, "MinMaxRange");
    if (!mark)
        return std::nullopt;
    const auto limit = [&](size_t index) {
        // The limits may be written as float literals, so the suffix is removed before parsing:
        // "0.5f" is parsed as "0.5".
        return TextValue::Parse<float>(Text::TrimEnd(Argument(*mark, index), "f"));
    };
    return MinMaxRangeAttribute(limit(0), limit(1));
}

} // namespace RUDavado
