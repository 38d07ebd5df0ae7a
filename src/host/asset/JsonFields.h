#pragma once

#include "host/object/Error.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

namespace Host {

/// Reads the fields of one JSON object of a hand-written file. Everything wrong with it throws an error that names
/// the object and the field; so does a field that the format does not have, which is most likely a typing mistake.
class JsonFields {
public:
    /// `what` names the object in errors; it is empty for a whole file. `object` must outlive this reader.
    JsonFields(const nlohmann::json& object, std::string what, std::initializer_list<std::string_view> known);

    /// For naming an object in errors before it is read: its "name" in quotes.
    static std::string NameOf(const nlohmann::json& object);

    const std::string& What() const { return mWhat; }
    bool Has(const char* name) const { return mObject.contains(name); }
    /// Null when it is absent.
    const nlohmann::json& Value(const char* name) const;
    /// An array; empty when it is absent.
    const nlohmann::json& Items(const char* name) const;
    /// An object; empty when it is absent.
    const nlohmann::json& Members(const char* name) const;

    /// A text or an array of texts; empty when it is absent.
    std::vector<std::string> OneOrMore(const char* name) const;

    template <class T>
    T Required(const char* name) const {
        if (!Has(name))
            Fail(name, "it is missing");
        try {
            return Value(name).get<T>();
        } catch (const nlohmann::json::exception&) {
            Fail(name, "it cannot be " + Excerpt(Value(name)));
        }
    }
    template <class T>
    T Get(const char* name, T fallback) const {
        return Has(name) ? Required<T>(name) : fallback;
    }
    /// One of some words; the first when the field is absent.
    template <class T>
    T Choice(const char* name, std::initializer_list<std::pair<std::string_view, T>> choices) const {
        const auto word = Get(name, std::string(choices.begin()->first));
        std::string words;
        for (const auto& [choice, value] : choices) {
            if (choice == word)
                return value;
            words.append(words.empty() ? "" : ", ").append(choice);
        }
        Fail(name, "it must be one of " + words);
    }

    [[noreturn]] void Fail(std::string_view name, std::string_view reason) const;

private:
    static std::string Excerpt(const nlohmann::json& value);

    const nlohmann::json& mObject;
    std::string mWhat;
};

} // namespace Host
