#include "host/text/Format.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "host/text/Numbers.h"
#include "host/text/Strings.h"

namespace Host::Text {
namespace {

constexpr size_t NotFound = std::string_view::npos;
constexpr int WidestField = 1000;

template <class Number>
std::string WithDecimals(Number value, int decimals) {
    if constexpr (std::integral<Number>)
        return ToString(value) + (decimals > 0 ? '.' + std::string(decimals, '0') : "");
    else
        return Fixed(value, decimals);
}

/// Pads the digits before the point with zeros, and optionally sets commas between their thousands.
std::string ShapeWholePart(std::string number, int leastDigits, bool grouped) {
    const size_t start = number.starts_with('-') ? 1 : 0;
    if (!IsDigit(number[start]))
        return number;
    const size_t size = std::min(number.find('.'), number.size()) - start;
    std::string whole = PadLeft(number.substr(start, size), leastDigits, '0');
    for (int place = static_cast<int>(whole.size()) - 3; grouped && place > 0; place -= 3)
        whole.insert(place, 1, ',');
    return number.replace(start, size, whole);
}

template <class Number>
std::string PrintPicture(Number value, std::string_view picture) {
    const size_t first = picture.find_first_of("0#.");
    const size_t last = picture.find_last_of("0#");
    if (last == NotFound)
        return std::string(picture);
    const std::string_view digits = picture.substr(first, last + 1 - first);
    const std::string_view whole = digits.substr(0, digits.find('.'));
    const std::string_view fraction = digits.substr(std::min(whole.size() + 1, digits.size()));
    const auto decimals = static_cast<int>(fraction.size());

    std::string number =
        Contains(picture, '%') ? Fixed(static_cast<double>(value) * 100, decimals) : WithDecimals(value, decimals);
    for (auto optional = std::count(fraction.begin(), fraction.end(), '#'); optional > 0 && number.ends_with('0');
         --optional)
        number.pop_back();
    if (number.ends_with('.'))
        number.pop_back();
    const auto leastDigits = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
    return fmt::format("{}{}{}", picture.substr(0, first), ShapeWholePart(number, leastDigits, Contains(whole, ',')),
                       picture.substr(last + 1));
}

template <class Number>
std::string PrintStyled(Number value, std::string_view style) {
    if (style.empty())
        return ToString(value);
    const std::string_view precisionText = style.substr(1);
    if (precisionText.size() > 2 || !std::all_of(precisionText.begin(), precisionText.end(), IsDigit))
        return PrintPicture(value, style);

    const std::optional<int> precision = ParseInt(precisionText);
    switch (ToUpper(style)[0]) {
    case 'F': return WithDecimals(value, precision.value_or(2));
    case 'N': return ShapeWholePart(WithDecimals(value, precision.value_or(2)), 1, true);
    case 'P': return Fixed(static_cast<double>(value) * 100, precision.value_or(2)) + " %";
    case 'G': return precision ? General(static_cast<double>(value), *precision) : ToString(value);
    case 'D': return ShapeWholePart(WithDecimals(value, 0), precision.value_or(1), false);
    case 'X':
        if constexpr (std::integral<Number>) {
            const bool negative32 = std::cmp_less(value, 0) && std::in_range<int32_t>(value);
            const std::string hex =
                fmt::format("{:0{}x}", negative32 ? uint32_t(value) : uint64_t(value), precision.value_or(1));
            return style[0] == 'X' ? ToUpper(hex) : hex;
        }
        return ToString(value);
    default: return PrintPicture(value, style);
    }
}

std::string PrintStyled(const std::string& text, std::string_view) {
    return text;
}

/// `field` is what stands between the braces.
std::optional<std::string> FillField(std::string_view field, const std::vector<FormatArgument>& arguments) {
    const size_t colon = field.find(':');
    const std::string_view place = field.substr(0, colon);
    const size_t comma = place.find(',');
    const std::optional<uint32_t> index = ParseUInt(place.substr(0, comma));
    const std::optional<int> width = comma == NotFound ? 0 : ParseInt(place.substr(comma + 1));
    if (!index || *index >= arguments.size() || !width || *width > WidestField || *width < -WidestField)
        return std::nullopt;
    const std::string text = arguments[*index].Print(colon == NotFound ? "" : field.substr(colon + 1));
    return *width < 0 ? PadRight(text, -*width) : PadLeft(text, *width);
}

} // namespace

FormatArgument::FormatArgument(bool value) : mValue(ToString(value)) {}

std::string FormatArgument::Print(std::string_view style) const {
    return std::visit([&](const auto& value) { return PrintStyled(value, style); }, mValue);
}

std::optional<std::string> TryFormat(std::string_view pattern, const std::vector<FormatArgument>& arguments) {
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '{' && c != '}') {
            text += c;
        } else if (i + 1 < pattern.size() && pattern[i + 1] == c) {
            text += pattern[++i];
        } else {
            const size_t close = pattern.find('}', i);
            if (c == '}' || close == NotFound)
                return std::nullopt;
            const std::optional<std::string> field = FillField(pattern.substr(i + 1, close - i - 1), arguments);
            if (!field)
                return std::nullopt;
            text += *field;
            i = close;
        }
    }
    return text;
}

std::string Format(std::string_view pattern, const std::vector<FormatArgument>& arguments) {
    if (std::optional<std::string> text = TryFormat(pattern, arguments))
        return std::move(*text);
    throw std::invalid_argument(
        fmt::format("the pattern \"{}\" cannot be filled with {} arguments", pattern, arguments.size()));
}

} // namespace Host::Text
