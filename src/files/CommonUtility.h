#pragma once

#include "files/TextValue.h"
#include "host/math/Vector3.h"
#include "host/text/DateTime.h"

namespace Host {
class ByteAddress;
class ByteReader;
class Value;
} // namespace Host

namespace RUDavado {

/// Parsers for configuration text, shortcuts that load one asset at once, and small string helpers. It keeps no state.
/// The shortcuts, and the parsers when they are asked to log, belong to the main thread.
class CommonUtility {
public:
    /// Takes the asset's name, and the asset or null.
    using LoadCallback = Delegate<void(const std::string&, const Ref<Object>&)>;

    // Fixed-length fields of `len` characters, less the NULs that pad them.
    static std::string ReadASCIIString(const Ref<ByteReader>& br, int len);
    static std::string ReadUnicodeString(const Ref<ByteReader>& br, int len);

    /// True only for "true" in any letter case.
    static bool GetBool(const std::string& str);
    /// -1 for empty or malformed text, as for `GetFloat`.
    static int GetInt(const std::string& str, bool showErrorLog = false);
    static float GetFloat(const std::string& str, bool showErrorLog = false);
    /// Two or three numbers between commas, in optional parentheses. What is malformed gives 0.
    static Vector3 GetVector(const std::string& str, bool showErrorLog = false);
    /// By the member's exact name or by number; 0 for anything else.
    template <class Enum>
    static Enum GetEnum(const std::string& str, bool showErrorLog = false) {
        return static_cast<Enum>(GetEnumNumber(*TypeOf<Enum>(), str, showErrorLog));
    }
    /// Reads "2019/3/7-18:05:00"; another shape gives the smallest date. Throws when there is no such date or time.
    static DateTime ConverStringToDateTime(const std::string& timeStr, bool showErrorLog = false);
    /// Reads "1:02:03", wrapping in 32 bits; another shape gives -1.
    static int64_t ConverStringToSeconds(const std::string& timeStr, bool showErrorLog = false);
    static int CompareDateTime(const DateTime& time1, const DateTime& time2);
    /// To a number, boolean, text or enumeration. Throws when the text is no such value.
    static Value ChangeType(const std::string& value, const Type* conversionType);

    /// Through the resource manager alone, or else from the built-in store alone. Null when it is not there.
    static Ref<Object> GetAsset(const std::string& resPath, bool fromBundle);
    /// Through the resource manager when there is one.
    static Ref<Object> GetAsset(const std::string& resPath);
    /// Withdraws the pending callback `func`, when given, and gives one reference back to the resource manager.
    static void ReleaseAsset(const std::string& resPath, const LoadCallback& func = nullptr, bool removeindic = false);

    static const Type* GetType(const std::string& typeName);
    static bool IsTypeContainPublicDefalutConstructor(const Type* type);

    /// "3 : [a, b, c]".
    template <class T>
    static std::string ConvertListToString(const List<T>& list) {
        return Text::ToString(list.Count()) + " : [" + TextValue::Join(list, ", ") + "]";
    }
    static bool ContainsAnyChar(const std::string& str, const std::string& chars);
    static bool ContainsAnyString(const std::string& str, const List<std::string>& strs);
    static std::string TrimExtension(const std::string& fileName);
    /// What follows the last "&". A path without one is given back whole, with its extension.
    static std::string GetFileName(const std::string& fullPath, bool withExtension);
    static bool IsLetterOrNum(char32_t ch);
    /// True for empty text too.
    static bool IsNum(const std::string& str);
    /// Removes `subString` from the start or the end, when it is there.
    static std::string RemoveSubString(const std::string& fullString, const std::string& subString, bool fromStart);
    template <class... Values>
    static std::string ConcatString(const Values&... strs) {
        return (std::string() + ... + TextValue::Print(strs));
    }
    /// Throws when there are fewer than `size` bytes at the address.
    static Bytes ConvertPtrAndSizeToBytes(const Ref<ByteAddress>& ptr, int size);

private:
    static int64_t GetEnumNumber(const Type& type, const std::string& str, bool showErrorLog);
};

} // namespace RUDavado
