#pragma once

// Formatting with a pattern that is known only at run time, such as one from a string table.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Host::Text {

/// One value for `Format`: a text, a number, a boolean, or anything with a `ToString()`.
class FormatArgument {
public:
    FormatArgument(std::string text) : mValue(std::move(text)) {}
    FormatArgument(std::string_view text) : mValue(std::string(text)) {}
    FormatArgument(const char* text) : mValue(std::string(text ? text : "")) {}
    FormatArgument(char c) : mValue(std::string(1, c)) {}
    FormatArgument(bool value);
    FormatArgument(float value) : mValue(value) {}
    FormatArgument(double value) : mValue(value) {}
    template <std::signed_integral T>
    FormatArgument(T value) : mValue(int64_t{value}) {}
    template <std::unsigned_integral T>
    FormatArgument(T value) : mValue(uint64_t{value}) {}
    template <class T>
        requires requires(const T& value) { value.ToString(); }
    FormatArgument(const T& value) : mValue(value.ToString()) {}

    /// The styles of a number are a letter with an optional precision (F fixed, N fixed with commas, G general,
    /// P percent, D padded decimal, X and x hexadecimal), or a picture such as "00" or "0.0#". Texts ignore the style.
    std::string Print(std::string_view style = {}) const;

private:
    std::variant<std::string, int64_t, uint64_t, float, double> mValue;
};

/// Fills in "{index}", "{index,width}" and "{index:style}"; "{{" and "}}" stand for braces. A negative width aligns
/// left. Answers nothing for a malformed pattern or an index without an argument.
std::optional<std::string> TryFormat(std::string_view pattern, const std::vector<FormatArgument>& arguments);
/// Throws `std::invalid_argument` where `TryFormat` answers nothing.
std::string Format(std::string_view pattern, const std::vector<FormatArgument>& arguments);

} // namespace Host::Text
