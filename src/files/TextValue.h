#pragma once

// The text forms of plain values, chosen by type, for the generic operations of the text codecs.

#include "core/Prelude.h"
#include "host/text/Numbers.h"
#include "host/text/Unicode.h"

#include <limits>

namespace RUDavado::TextValue {

/// Nothing for a text that is no `T`, and for a number outside the range of `T`.
template <class T>
std::optional<T> TryParse(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return Text::ParseBool(text);
    } else if constexpr (std::is_same_v<T, char16_t>) {
        const std::u16string units = Text::ToUtf16(text);
        return units.size() == 1 ? std::optional(units[0]) : std::nullopt;
    } else if constexpr (std::is_same_v<T, float>) {
        return Text::ParseFloat(text);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Text::ParseDouble(text);
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        return Text::ParseULong(text);
    } else {
        const std::optional<int64_t> value = Text::ParseLong(text);
        return value && std::in_range<T>(*value) ? std::optional(static_cast<T>(*value)) : std::nullopt;
    }
}

/// Throws where `TryParse` answers nothing.
template <class T>
T Parse(std::string_view text) {
    if (const std::optional<T> value = TryParse<T>(text))
        return *value;
    throw Error("The text \"" + std::string(text) + "\" is not a value of the required type.");
}

/// Integers in decimal, booleans as "True" and "False", floats with 7 digits.
template <class T>
std::string Print(const T& value) {
    if constexpr (std::is_convertible_v<T, std::string_view>)
        return std::string(value);
    else if constexpr (std::is_same_v<T, char>)
        return std::string(1, value);
    else if constexpr (std::is_same_v<T, char16_t>)
        return Text::ToUtf8(std::u16string_view(&value, 1));
    else if constexpr (std::is_enum_v<T>)
        return Text::ToString(static_cast<int64_t>(value));
    else if constexpr (std::is_arithmetic_v<T>)
        return Text::ToString(value);
    else
        return value.ToString();
}

template <class T>
std::string Join(const List<T>& values, std::string_view separator) {
    std::string text;
    for (int i = 0; i < values.Count(); ++i)
        text.append(i > 0 ? separator : "").append(Print<T>(values[i]));
    return text;
}

} // namespace RUDavado::TextValue
