#pragma once

#include "files/TextValue.h"
#include "host/math/Vector3.h"

namespace pugi {
class xml_node;
}

namespace RUDavado {

/// Reads and writes the values of XML elements. A value that is missing or malformed gives 0, false or nothing, and
/// never throws. Main thread only.
class UEXmlTools {
public:
    using Element = pugi::xml_node;

    // Attributes
    static int GetInt(const Element& element, const std::string& key, bool showErrorLog = true);
    static uint32_t GetUInt(const Element& element, const std::string& key, bool showErrorLog = true);
    static float GetFloat(const Element& element, const std::string& key, bool showErrorLog = true);
    static std::optional<std::string> GetStr(const Element& element, const std::string& key, bool showErrorLog = true);
    /// A value other than "true" and "false" is always logged.
    static bool GetBool(const Element& element, const std::string& key, bool showErrorLog = true);
    static bool GetBoolWithDefault(const Element& element, const std::string& key, bool defaultValue);
    static std::optional<List<int>> GetIntArray(const Element& element, const std::string& key,
                                                bool showErrorLog = true);
    static std::optional<List<float>> GetFloatArray(const Element& element, const std::string& key,
                                                    bool showErrorLog = true);
    static Vector3 GetVector3(const Element& element, const std::string& key, bool showErrorLog = true);

    // The inner text of the first node that `key`, an XPath relative to the element, selects
    static int GetTagInt(const Element& element, const std::string& key, bool showErrorLog = true);
    static float GetTagFloat(const Element& element, const std::string& key, bool showErrorLog = true);
    static std::optional<std::string> GetTagStr(const Element& element, const std::string& key,
                                                bool showErrorLog = true);
    static List<int> GetTagIntArray(const Element& element, const std::string& key, bool showErrorLog = true);
    static List<float> GetTagFloatArray(const Element& element, const std::string& key, bool showErrorLog = true);
    /// Reads whole-number points: "1,2;3,4".
    static List<Vector2> GetTagPosArray(const Element& element, const std::string& key, bool showErrorLog = true);

    /// Adds an attribute.
    static void AddElement(Element& writer, const std::string& key, const std::string& value);
    template <class T>
    static void AddArray(Element& writer, const std::string& key, const List<T>& list) {
        AddElement(writer, key, TextValue::Join(list, ","));
    }
    /// Adds a child element.
    static void AddTagElement(Element& writer, const std::string& key, const std::string& value);
    template <class T>
    static void AddTagArray(Element& writer, const std::string& key, const List<T>& list) {
        AddTagElement(writer, key, TextValue::Join(list, ","));
    }
};

} // namespace RUDavado
