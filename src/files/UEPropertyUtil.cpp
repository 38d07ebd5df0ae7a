/*
 * Finds an object's reflected properties by name and converts lists to text and back. The property
 * search gathers those of the base types first and then compares names, and the display name
 * lookup is built on it. Value conversion and text files are handed on to other helpers, and no
 * state is kept between calls.
 */
#include "files/UEPropertyUtil.h"

#include "files/CommonUtility.h"
#include "files/PropertyAttributes.h"
#include "files/RUDavadoFileUtil.h"
#include "host/reflect/Type.h"
#include "host/text/Strings.h"

namespace RUDavado {
namespace {

constexpr char kListSeparator[] = "|";

// Bases come before the type itself, and a property whose name and type are already listed is left
// out. One redeclared with the same type therefore appears once, as the base declares it, and with
// another type it appears twice.
void CollectProperties(const Type& type, List<const Property*>& properties) {
    for (const BaseClass& base : type.bases)
        CollectProperties(*base.type, properties);
    for (const Property& property : type.properties) {
        if (!UEPropertyUtil::IsInList(property, properties))
            properties.Add(&property);
    }
}

} // namespace

List<const Property*> UEPropertyUtil::GetProperties(const Object& obj) {
    List<const Property*> properties;
    CollectProperties(obj.GetType(), properties);
    return properties;
}

bool UEPropertyUtil::IsInList(const Property& rinfo, const List<const Property*>& list) {
    return std::ranges::any_of(list, [&](const Property* listed) {
        return listed->type.Get() == rinfo.type.Get() && std::string_view(listed->name) == rinfo.name;
    });
}

const Property* UEPropertyUtil::GetPropertyInfo(const Object& instance, const std::string& key) {
    for (const Property* property : GetProperties(instance)) {
        // The first match wins, so among equal names the base's property is returned.
        if (property->name == key)
            return property;
    }
    return nullptr;
}

const Type* UEPropertyUtil::GetPropertyType(const Object& obj, const std::string& proName) {
    // Searches the fields, not the properties that GetProperties collects.
    const Field* field = obj.GetType().FindField(proName);
    return field ? field->type.Get() : nullptr;
}

std::string UEPropertyUtil::GetUEArributeNameOnProperty(const Object& instance, const std::string& key) {
    const Property* property = GetPropertyInfo(instance, key);
    const auto displayName = property ? UEDisplayNameAttribute::Find(property->attributes) : std::nullopt;
    return displayName ? displayName->GDisplayName() : key;
}

Value UEPropertyUtil::ConvertData(const std::string& data, const Type* type) {
    return CommonUtility::ChangeType(data, type);
}

List<std::string> UEPropertyUtil::StringToStringArray(const std::string& s, char splitchar) {
    // Empty text gives a list without elements and never reaches Split.
    return s.empty() ? std::vector<std::string>() : Text::Split(s, splitchar);
}

// An element that itself holds the separator comes back as two when the text is split again.
std::string UEPropertyUtil::StringArrayToString(const List<std::string>& sa) {
    return Text::Join(sa, kListSeparator);
}

std::string UEPropertyUtil::ArrayToString(const List<int>& sa) {
    return TextValue::Join(sa, kListSeparator);
}

std::string UEPropertyUtil::ArrayToString(const List<float>& sa) {
    return TextValue::Join(sa, kListSeparator);
}

void UEPropertyUtil::SaveText(const std::string& str, const std::string& textFilePath) {
    RUDavadoFileUtil::SaveText(str, textFilePath);
}

std::string UEPropertyUtil::ReadText(const std::string& textFilePath) {
    return RUDavadoFileUtil::ReadText(textFilePath);
}

} // namespace RUDavado
