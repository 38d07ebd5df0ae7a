#pragma once

#include "files/TextValue.h"

namespace Host {
struct Property;
class Value;
} // namespace Host

namespace RUDavado {

/// What the editing tools need to build a property panel from an object's type table. Usable from any thread.
class UEPropertyUtil {
public:
    /// Those of the base classes first. A property that is declared again with the same type is listed once.
    static List<const Property*> GetProperties(const Object& obj);
    /// Compares name and type.
    static bool IsInList(const Property& rinfo, const List<const Property*>& list);
    /// Null when there is no such property.
    static const Property* GetPropertyInfo(const Object& instance, const std::string& key);
    /// The type of the field, not the property, of that name; null when there is none.
    static const Type* GetPropertyType(const Object& obj, const std::string& proName);
    /// The property's display name, else `key`.
    static std::string GetUEArributeNameOnProperty(const Object& instance, const std::string& key);
    /// Throws when the text is no value of that type.
    static Value ConvertData(const std::string& data, const Type* type);

    /// Keeps empty pieces. The empty text has none.
    static List<std::string> StringToStringArray(const std::string& s, char splitchar = '|');
    template <class T>
    static List<T> StringToArray(const std::string& s) {
        List<T> values;
        for (const std::string& piece : StringToStringArray(s))
            values.Add(TextValue::Parse<T>(piece));
        return values;
    }
    static std::string StringArrayToString(const List<std::string>& sa);
    static std::string ArrayToString(const List<int>& sa);
    static std::string ArrayToString(const List<float>& sa);

    static void SaveText(const std::string& str, const std::string& textFilePath);
    static std::string ReadText(const std::string& textFilePath);
};

} // namespace RUDavado
