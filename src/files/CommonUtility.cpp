/*
 * Parses texts into numbers, vectors, enums, times and reflected values, reads fixed-length
 * strings, loads and releases assets, and takes file names apart. The parsers with a showErrorLog
 * parameter do not throw on a bad format: they return a fallback and log only if asked. ChangeType
 * throws instead. Assets come from the root's resource manager or from the built-in store.
 */
#include "files/CommonUtility.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/BuiltInStore.h"
#include "host/reflect/Type.h"
#include "host/stream/ByteAddress.h"
#include "host/stream/ByteReader.h"
#include "host/text/Text.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {
namespace {

constexpr char kTimeError[] = "ConverStringToDateTime error, timeStr == ";

void LogIf(bool showErrorLog, const std::string& error) {
    if (showErrorLog)
        UELogMan::LogError(error);
}

/// Nothing unless there are exactly three parts. A part that is no number counts as 0.
std::optional<std::array<int, 3>> ParseTriple(const std::string& text, char separator) {
    const std::vector<std::string> parts = Text::Split(text, separator);
    std::array<int, 3> numbers;
    if (parts.size() != numbers.size())
        return std::nullopt;
    std::ranges::transform(parts, numbers.begin(), [](const auto& part) { return Text::ParseInt(part).value_or(0); });
    return numbers;
}

// Member names go first. A number is accepted even if no member has that value, and anything else
// throws.
int64_t ParseEnum(const Type& type, const std::string& text) {
    if (const Enumerator* member = type.FindEnumerator(Text::Trim(text)))
        return member->value;
    if (const std::optional<int64_t> number = Text::ParseLong(text))
        return *number;
    throw Error(fmt::format("{} has no member \"{}\".", type.name, text));
}

// T must be the type that the value really stores, because the address is cast without a check.
// ChangeType pairs the two by kind.
template <class T>
void ParseInto(const Value& target, const std::string& text) {
    *static_cast<T*>(target.Address()) = TextValue::Parse<T>(text);
}

} // namespace

std::string CommonUtility::ReadASCIIString(const Ref<ByteReader>& br, int len) {
    return Encoding::Ascii().DecodePadded(br->ReadBytes(len));
}

std::string CommonUtility::ReadUnicodeString(const Ref<ByteReader>& br, int len) {
    // len counts UTF-16 units of two bytes each. Widening before the multiplication keeps a large
    // len from overflowing.
    return Encoding::Utf16().DecodePadded(br->Stream()->ReadUpTo(int64_t{2} * len));
}

// Any other text, such as "1" or an empty one, is false.
bool CommonUtility::GetBool(const std::string& str) {
    return Text::EqualsIgnoreCase(str, "TRUE");
}

// Gives -1 for text that is no number. Empty text gives -1 too, but is not logged, since it counts
// as a value left out.
int CommonUtility::GetInt(const std::string& str, bool showErrorLog) {
    const std::optional<int> value = Text::ParseInt(str);
    if (!value && !str.empty())
        LogIf(showErrorLog, "GetInt x Parse error " + str);
    return value.value_or(-1);
}

float CommonUtility::GetFloat(const std::string& str, bool showErrorLog) {
    const std::optional<float> value = Text::ParseFloat(str);
    if (!value && !str.empty())
        LogIf(showErrorLog, "GetFloat x Parse error " + str);
    return value.value_or(-1);
}

// Takes "(1,2,3)" as well as "1,2", whose z stays 0. A component that does not parse is 0 while
// the others are kept, but a wrong number of components gives the zero vector.
Vector3 CommonUtility::GetVector(const std::string& str, bool showErrorLog) {
    if (str.empty())
        return {};
    std::string text = Text::Trim(str);
    if (text.starts_with('(') && text.ends_with(')'))
        text = text.substr(1, text.size() - 2);

    const std::vector<std::string> parts = Text::Split(text, ',');
    if (parts.size() != 2 && parts.size() != 3) {
        LogIf(showErrorLog, "Xml error : format error " + text);
        return {};
    }
    std::array<float, 3> components{};
    for (size_t axis = 0; axis < parts.size(); ++axis) {
        if (const std::optional<float> value = Text::ParseFloat(parts[axis]))
            components[axis] = *value;
        else
            LogIf(showErrorLog, fmt::format("Xml error : {} Parse error {}", "xyz"[axis], parts[axis]));
    }
    return {components[0], components[1], components[2]};
}

// The fallback 0 may also be the value of a real member, so callers cannot tell a failure by the
// result.
int64_t CommonUtility::GetEnumNumber(const Type& type, const std::string& str, bool showErrorLog) {
    try {
        return ParseEnum(type, str);
    } catch (const Error& error) {
        LogIf(showErrorLog, "Xml error : format error " + str + ", e == " + error.what());
        return 0;
    }
}

// Wants a date split by "/" and a time split by ":", joined by a single "-". A wrong number of
// parts gives MinValue, while a part that is no number goes on as 0.
DateTime CommonUtility::ConverStringToDateTime(const std::string& timeStr, bool showErrorLog) {
    if (const std::vector<std::string> halves = Text::Split(timeStr, '-'); halves.size() == 2) {
        const auto date = ParseTriple(halves[0], '/');
        const auto time = ParseTriple(halves[1], ':');
        if (date && time)
            return {(*date)[0], (*date)[1], (*date)[2], (*time)[0], (*time)[1], (*time)[2]};
    }
    LogIf(showErrorLog, kTimeError + timeStr);
    return DateTime::MinValue();
}

int64_t CommonUtility::ConverStringToSeconds(const std::string& timeStr, bool showErrorLog) {
    if (const auto time = ParseTriple(timeStr, ':')) {
        const auto [hours, minutes, seconds] = *time;
        // "1:02:03" gives 3600 + 120 + 3 = 3723. Parts have no upper limit here, so "0:90:0" gives
        // 5400. The sum is formed in 64 bits and then narrowed to 32, where a larger one wraps.
        return static_cast<int32_t>(hours * int64_t{3600} + minutes * int64_t{60} + seconds);
    }
    if (!timeStr.empty())
        LogIf(showErrorLog, kTimeError + timeStr);
    return -1;
}

int CommonUtility::CompareDateTime(const DateTime& time1, const DateTime& time2) {
    // The difference of the two comparisons is 1, 0 or -1.
    return (time1 > time2) - (time1 < time2);
}

// Creates a value of the wanted type and writes the parsed text straight into its storage. A null
// type or a kind not listed here throws.
Value CommonUtility::ChangeType(const std::string& value, const Type* conversionType) {
    if (!conversionType)
        ThrowEmptyReference();
    Value result(conversionType);
    switch (conversionType->kind) {
    case TypeKind::Bool: ParseInto<bool>(result, value); break;
    case TypeKind::Int8: ParseInto<int8_t>(result, value); break;
    case TypeKind::UInt8: ParseInto<uint8_t>(result, value); break;
    case TypeKind::Int16: ParseInto<int16_t>(result, value); break;
    case TypeKind::UInt16: ParseInto<uint16_t>(result, value); break;
    case TypeKind::Int32: ParseInto<int32_t>(result, value); break;
    case TypeKind::UInt32: ParseInto<uint32_t>(result, value); break;
    case TypeKind::Int64: ParseInto<int64_t>(result, value); break;
    case TypeKind::UInt64: ParseInto<uint64_t>(result, value); break;
    case TypeKind::Float: ParseInto<float>(result, value); break;
    case TypeKind::Double: ParseInto<double>(result, value); break;
    case TypeKind::String: ParseInto<std::string>(result, value); break;
    // The storage of an enum has no single C++ type, so its type object does the writing.
    case TypeKind::Enum: conversionType->SetInteger(result.Address(), ParseEnum(*conversionType, value)); break;
    default: throw Error("A text cannot be converted to " + conversionType->fullName + ".");
    }
    return result;
}

Ref<Object> CommonUtility::GetAsset(const std::string& resPath, bool fromBundle) {
    if (resPath.empty())
        return nullptr;
    if (!fromBundle)
        return BuiltInStore::Load(RUDavadoFileUtil::GetResourcesLoadPathByName(resPath));
    // There is no fallback to the built-in store here: without a manager, or if it does not have
    // the asset, the result is null.
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    return resources && resources->HasAsset(resPath) ? resources->GetAsset(resPath, ASSET_STAY_TYPE::USE_LIFE)
                                                     : nullptr;
}

// Uses bundles when a resource manager exists, and the built-in store otherwise.
Ref<Object> CommonUtility::GetAsset(const std::string& resPath) {
    return GetAsset(resPath, static_cast<bool>(RUDavadoRoot::ResMgr()));
}

void CommonUtility::ReleaseAsset(const std::string& resPath, const LoadCallback& func, bool removeindic) {
    // Without a manager nothing is released, and func is not used.
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr()) {
        resources->ReleaseAssetCallback(resPath, func);
        resources->ReleaseAsset(resPath, removeindic);
    }
}

const Type* CommonUtility::GetType(const std::string& typeName) {
    return typeName.empty() ? nullptr : Type::Find(typeName);
}

// Either way of making an instance will do, by allocation or by construction as a value. A null
// type gives false.
bool CommonUtility::IsTypeContainPublicDefalutConstructor(const Type* type) {
    return type && (type->allocate || type->value.construct);
}

bool CommonUtility::ContainsAnyChar(const std::string& str, const std::string& chars) {
    // Compares code points, not bytes. In UTF-8, "é" and "è" share their first byte, so a search
    // by bytes would find one in the other.
    return Text::ToUtf32(str).find_first_of(Text::ToUtf32(chars)) != std::u32string::npos;
}

bool CommonUtility::ContainsAnyString(const std::string& str, const List<std::string>& strs) {
    return std::ranges::any_of(strs, [&](const std::string& part) { return Text::Contains(str, part); });
}

std::string CommonUtility::TrimExtension(const std::string& fileName) {
    // Cuts at the last dot, so "a.b.txt" gives "a.b" and ".txt" gives an empty string. Without a
    // dot, rfind returns npos and the whole name is kept.
    return fileName.substr(0, fileName.rfind('.'));
}

std::string CommonUtility::GetFileName(const std::string& fullPath, bool withExtension) {
    // Folders are separated by "&", so "ui&icon.png" gives "icon.png", or "icon" without the
    // extension.
    const size_t separator = fullPath.rfind('&');
    if (separator == std::string::npos)
        return fullPath;
    const std::string fileName = fullPath.substr(separator + 1);
    return withExtension ? fileName : TrimExtension(fileName);
}

bool CommonUtility::IsLetterOrNum(char32_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

bool CommonUtility::IsNum(const std::string& str) {
    // True for an empty string too. A sign or a decimal point makes it false.
    return std::ranges::all_of(str, Text::IsDigit);
}

// Removes one occurrence at most, and only at the chosen end: "abab" without "ab" is "ab".
std::string CommonUtility::RemoveSubString(const std::string& fullString, const std::string& subString,
                                           bool fromStart) {
    if (fromStart)
        return fullString.starts_with(subString) ? fullString.substr(subString.size()) : fullString;
    return fullString.ends_with(subString) ? fullString.substr(0, fullString.size() - subString.size()) : fullString;
}

Bytes CommonUtility::ConvertPtrAndSizeToBytes(const Ref<ByteAddress>& ptr, int size) {
    // With size 0 the pointer is not touched, so it may be null then.
    return size == 0 ? Bytes() : ptr->Read(size);
}

} // namespace RUDavado
