#include "host/text/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "host/text/Strings.h"

namespace Host::Text {
namespace {

constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;

void IncrementDigits(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(0, 1, '1');
}

/// Rounding decimal digits, not the binary value, makes 0.35f print as "0.4", as whoever wrote it expects.
std::string FixedFromDigits(double value, int significantDigits, int decimals) {
    if (!std::isfinite(value))
        return General(value, significantDigits);
    decimals = std::clamp(decimals, 0, 99);

    const std::string scientific = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
    const size_t exponentAt = scientific.find('e');
    const int keptDigits = *ParseInt(scientific.substr(exponentAt + 1)) + 1 + decimals;
    std::string digits;
    if (keptDigits >= 0) {
        digits = scientific[0] + scientific.substr(2, exponentAt - 2);
        digits.resize(keptDigits + 1, '0');
        const bool roundUp = digits.back() >= '5';
        digits.pop_back();
        if (roundUp)
            IncrementDigits(digits);
    }

    const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
    digits = PadLeft(digits, decimals + 1, '0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, 1, '.');
    return negative ? '-' + digits : digits;
}

std::string_view WithoutPlus(std::string_view text) {
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

template <class T, class... Options>
std::optional<T> ParseWhole(std::string_view text, Options... options) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, options...);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    return ParseWhole<T>(WithoutPlus(Trim(text)));
}

std::string WithoutGroupSeparators(std::string_view text) {
    std::string plain;
    bool inWholePart = true;
    for (char c : text) {
        inWholePart = inWholePart && c != '.' && c != 'e' && c != 'E';
        if (c != ',' || !inWholePart || plain.empty() || !IsDigit(plain.back()))
            plain += c;
    }
    return plain;
}

} // namespace

std::string ToString(float value) {
    return General(value, FloatDigits);
}

std::string ToString(double value) {
    return General(value, DoubleDigits);
}

std::string General(double value, int significantDigits) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, std::clamp(significantDigits, 1, 99));
}

std::string Fixed(float value, int decimals) {
    return FixedFromDigits(value, FloatDigits, decimals);
}

std::string Fixed(double value, int decimals) {
    return FixedFromDigits(value, DoubleDigits, decimals);
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseInteger<int>(text);
}

std::optional<uint32_t> ParseUInt(std::string_view text) {
    return ParseInteger<uint32_t>(text);
}

std::optional<int64_t> ParseLong(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::optional<uint64_t> ParseULong(std::string_view text) {
    return ParseInteger<uint64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    const std::optional<double> value = ParseDouble(text);
    if (!value)
        return std::nullopt;
    const auto narrowed = static_cast<float>(*value);
    if (std::isinf(narrowed) && !std::isinf(*value))
        return std::nullopt;
    return narrowed;
}

std::optional<double> ParseDouble(std::string_view text) {
    const std::string plain = WithoutGroupSeparators(WithoutPlus(Trim(text)));
    const std::optional<double> value = ParseWhole<double>(plain);
    if (value && !std::isfinite(*value) && plain != ToString(*value))
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false")
        return std::nullopt;
    return word == "true";
}

std::optional<uint64_t> ParseHex(std::string_view text) {
    return ParseWhole<uint64_t>(text, 16);
}

} // namespace Host::Text
