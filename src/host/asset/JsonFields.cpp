/*
 * Checks one JSON object up front and then hands out its fields. The constructor refuses anything
 * but an object, and any field outside the known list, before a value is read. The accessors
 * return references into the document, or to static empty values for absent fields, so nothing is
 * copied until a typed getter converts it.
 */
#include "host/asset/JsonFields.h"

namespace Host {

JsonFields::JsonFields(const nlohmann::json& object, std::string what, std::initializer_list<std::string_view> known)
    : mObject(object), mWhat(std::move(what)) {
    if (!object.is_object())
        throw Error(fmt::format("{} must be a JSON object, not {}", mWhat.empty() ? "it" : mWhat, Excerpt(object)));
    for (const auto& [name, value] : object.items()) {
        if (std::ranges::find(known, name) == known.end())
            Fail(name, fmt::format("there is no such field; the fields are {}", fmt::join(known, ", ")));
    }
}

const nlohmann::json& JsonFields::Value(const char* name) const {
    static const nlohmann::json kNull;
    // Indexing a const object with an absent key is undefined in this library, so `Has` must come
    // first.
    return Has(name) ? mObject[name] : kNull;
}

const nlohmann::json& JsonFields::Items(const char* name) const {
    static const nlohmann::json kNone = nlohmann::json::array();
    if (Has(name) && !mObject[name].is_array())
        Fail(name, "it must be an array");
    return Has(name) ? mObject[name] : kNone;
}

const nlohmann::json& JsonFields::Members(const char* name) const {
    static const nlohmann::json kNone = nlohmann::json::object();
    if (Has(name) && !mObject[name].is_object())
        Fail(name, "it must be an object");
    return Has(name) ? mObject[name] : kNone;
}

std::vector<std::string> JsonFields::OneOrMore(const char* name) const {
    // "a" gives the same result as ["a"]; a value that is neither fails in `Required`.
    if (Value(name).is_string())
        return {Required<std::string>(name)};
    return Get<std::vector<std::string>>(name, {});
}

std::string JsonFields::NameOf(const nlohmann::json& object) {
    return object.contains("name") ? Excerpt(object["name"]) : "without a name";
}

void JsonFields::Fail(std::string_view name, std::string_view reason) const {
    throw Error(fmt::format("{}{}field \"{}\": {}", mWhat, mWhat.empty() ? "" : ", ", name, reason));
}

std::string JsonFields::Excerpt(const nlohmann::json& value) {
    constexpr size_t kLongest = 40;
    // The last argument escapes all non-ASCII characters, so the cut at 40 bytes cannot split a
    // UTF-8 sequence.
    const std::string text = value.dump(-1, ' ', true);
    return text.size() > kLongest ? text.substr(0, kLongest) + "..." : text;
}

} // namespace Host
