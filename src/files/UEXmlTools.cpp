#include "files/UEXmlTools.h"

#include "core/UELogMan.h"
#include "files/CommonUtility.h"
#include "host/text/Strings.h"

#include <pugixml.hpp>

namespace RUDavado {
namespace {

using Element = UEXmlTools::Element;

enum class EmptyValue { Allowed, Warning, Error };

constexpr char kEmptyValue[] = "Xml error : value is null or empty ";

/// Passes `value` on, after logging that it is missing or empty.
std::optional<std::string> Report(std::optional<std::string> value, const std::string& key, bool showErrorLog,
                                  EmptyValue empty) {
    if (!showErrorLog)
        return value;
    if (!value)
        UELogMan::LogError("Xml error : cannot find key " + key);
    else if (value->empty() && empty == EmptyValue::Warning)
        UELogMan::LogWarning(kEmptyValue + key);
    else if (value->empty() && empty == EmptyValue::Error)
        UELogMan::LogError(kEmptyValue + key);
    return value;
}

std::optional<std::string> AttributeText(const Element& element, const std::string& key, bool showErrorLog,
                                         EmptyValue empty) {
    std::optional<std::string> value;
    if (const pugi::xml_attribute attribute = element.attribute(key.c_str()))
        value = attribute.value();
    return Report(value, key, showErrorLog, empty);
}

std::optional<std::string> NodeText(const Element& element, const std::string& key, bool showErrorLog,
                                    EmptyValue empty = EmptyValue::Warning) {
    std::optional<std::string> value;
    if (const pugi::xpath_node node = element.select_node(key.c_str()))
        value = pugi::xpath_query("string(.)").evaluate_string(node);
    return Report(value, key, showErrorLog, empty);
}

template <class T>
T NumberOrZero(const std::optional<std::string>& text) {
    return TextValue::TryParse<T>(text.value_or("")).value_or(0);
}

/// Nothing for a text that is missing or empty.
template <class T>
std::optional<List<T>> Numbers(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return std::nullopt;
    List<T> numbers;
    for (const std::string& piece : Text::Split(*text, ','))
        numbers.Add(NumberOrZero<T>(piece));
    return numbers;
}

} // namespace

int UEXmlTools::GetInt(const Element& element, const std::string& key, bool showErrorLog) {
    return NumberOrZero<int>(GetStr(element, key, showErrorLog));
}

uint32_t UEXmlTools::GetUInt(const Element& element, const std::string& key, bool showErrorLog) {
    return NumberOrZero<uint32_t>(GetStr(element, key, showErrorLog));
}

float UEXmlTools::GetFloat(const Element& element, const std::string& key, bool showErrorLog) {
    return NumberOrZero<float>(AttributeText(element, key, showErrorLog, EmptyValue::Error));
}

std::optional<std::string> UEXmlTools::GetStr(const Element& element, const std::string& key, bool showErrorLog) {
    return AttributeText(element, key, showErrorLog, EmptyValue::Warning);
}

bool UEXmlTools::GetBool(const Element& element, const std::string& key, bool showErrorLog) {
    if (!GetStr(element, key, showErrorLog) && showErrorLog)
        UELogMan::LogWarning(kEmptyValue + key);
    return GetBoolWithDefault(element, key, false);
}

bool UEXmlTools::GetBoolWithDefault(const Element& element, const std::string& key, bool defaultValue) {
    const std::string value = GetStr(element, key, false).value_or("");
    if (value == "true" || value == "false")
        return value == "true";
    if (!value.empty())
        UELogMan::LogError("Xml error : load bool value(" + key + ") error : " + value + " is not true/false");
    return defaultValue;
}

std::optional<List<int>> UEXmlTools::GetIntArray(const Element& element, const std::string& key, bool showErrorLog) {
    return Numbers<int>(AttributeText(element, key, showErrorLog, EmptyValue::Error));
}

std::optional<List<float>> UEXmlTools::GetFloatArray(const Element& element, const std::string& key,
                                                     bool showErrorLog) {
    return Numbers<float>(AttributeText(element, key, showErrorLog, EmptyValue::Error));
}

Vector3 UEXmlTools::GetVector3(const Element& element, const std::string& key, bool showErrorLog) {
    const std::optional<std::string> value = AttributeText(element, key, showErrorLog, EmptyValue::Error);
    return CommonUtility::GetVector(value.value_or(""), showErrorLog);
}

int UEXmlTools::GetTagInt(const Element& element, const std::string& key, bool showErrorLog) {
    return NumberOrZero<int>(NodeText(element, key, showErrorLog));
}

float UEXmlTools::GetTagFloat(const Element& element, const std::string& key, bool showErrorLog) {
    return NumberOrZero<float>(NodeText(element, key, showErrorLog));
}

std::optional<std::string> UEXmlTools::GetTagStr(const Element& element, const std::string& key, bool showErrorLog) {
    return NodeText(element, key, showErrorLog, EmptyValue::Allowed);
}

List<int> UEXmlTools::GetTagIntArray(const Element& element, const std::string& key, bool showErrorLog) {
    return Numbers<int>(NodeText(element, key, showErrorLog)).value_or(List<int>());
}

List<float> UEXmlTools::GetTagFloatArray(const Element& element, const std::string& key, bool showErrorLog) {
    return Numbers<float>(NodeText(element, key, showErrorLog)).value_or(List<float>());
}

List<Vector2> UEXmlTools::GetTagPosArray(const Element& element, const std::string& key, bool showErrorLog) {
    const std::string text = NodeText(element, key, showErrorLog).value_or("");
    if (text.empty())
        return {};
    List<Vector2> points;
    for (const std::string& piece : Text::Split(text, ';')) {
        const List<int> numbers = Numbers<int>(piece).value_or(List<int>());
        points.Add(numbers.Count() < 2 ? Vector2()
                                       : Vector2(static_cast<float>(numbers[0]), static_cast<float>(numbers[1])));
    }
    return points;
}

void UEXmlTools::AddElement(Element& writer, const std::string& key, const std::string& value) {
    writer.append_attribute(key.c_str()) = value.c_str();
}

void UEXmlTools::AddTagElement(Element& writer, const std::string& key, const std::string& value) {
    writer.append_child(key.c_str()).text() = value.c_str();
}

} // namespace RUDavado
