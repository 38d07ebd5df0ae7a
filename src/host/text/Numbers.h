#pragma once

// Numbers to text and back, the same in every locale.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Host::Text {

/// The general form, with up to 7 significant digits: "0.5", "1234567", "1E+07", "1E-05", "NaN", "-Infinity".
std::string ToString(float value);
/// The general form, with up to 15 significant digits.
std::string ToString(double value);
/// Integers in decimal; booleans as "True" and "False".
template <std::integral T>
std::string ToString(T value) {
    if constexpr (std::same_as<T, bool>)
        return value ? "True" : "False";
    else
        return std::to_string(value);
}
std::string General(double value, int significantDigits);

/// Rounds the digits of the general form, halves away from zero. A result of zero has no sign.
std::string Fixed(float value, int decimals);
std::string Fixed(double value, int decimals);

// The parsers take the whole text, allow white space around it and a sign, and answer nothing for anything else and
// for a number out of range.
std::optional<int> ParseInt(std::string_view text);
std::optional<uint32_t> ParseUInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<uint64_t> ParseULong(std::string_view text);
/// Also reads an exponent, commas between the digits before the point, "NaN", "Infinity" and "-Infinity".
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);
/// Hexadecimal digits only: no prefix, sign or white space.
std::optional<uint64_t> ParseHex(std::string_view text);

} // namespace Host::Text
