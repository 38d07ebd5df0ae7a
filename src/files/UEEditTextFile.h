#pragma once

#include "files/TextValue.h"
#include "files/UETextFile.h"
#include "host/math/Quaternion.h"
#include "host/text/DateTime.h"

#include <functional>

namespace RUDavado {

/// The editable text twin of the data files: one "key: value" line for each field, loaded in the order saved.
/// A load that misses leaves its line current for the next load, which is how optional fields work.
class UEEditTextFile : public UETextFile {
public:
    /// What a load does when the current line is not its field. The empty result is zero, except for the components
    /// or elements that were parsed before the miss.
    enum class MISS_OPT : int32_t {
        THROW = 0,
        /// Gives the empty result, not the default.
        SKIP = 1,
        SETDEFAULT = 2,
        /// Gives the empty result and drops the line.
        CLEAR_LINE = 3,
    };

    UEEditTextFile() = default;
    explicit UEEditTextFile(const Encoding& encoding);

    void Close() override;

    template <class T>
    void SaveValueLine(const std::string& key, const T& value) {
        SaveField(key, TextValue::Print(value));
    }
    template <class T>
    T LoadValueLine(const std::string& key, MISS_OPT option = MISS_OPT::SKIP, T fallback = {}) {
        T value{};
        return LoadField(key, option, [&] { value = ParseValueByStr<T>(GetWord()); }) ? value : fallback;
    }

    /// Line ends are dropped from the key and the text. A double quote ends the text when it is loaded.
    void SaveStrLine(const std::string& key, const std::string& text);
    std::string LoadStrLine(const std::string& key, MISS_OPT option = MISS_OPT::SKIP, const std::string& fallback = {});

    void SaveVector3Line(const std::string& key, const Vector3& vector);
    Vector3 LoadVector3Line(const std::string& key, MISS_OPT option = MISS_OPT::SKIP, const Vector3& fallback = {});

    void SaveQuaternionLine(const std::string& key, const Quaternion& rotation);
    Quaternion LoadQuaternionLine(const std::string& key, MISS_OPT option = MISS_OPT::SKIP,
                                  const Quaternion& fallback = {});

    void SaveColorLine(const std::string& key, const Color& color);
    Color LoadColoerLine(const std::string& key, MISS_OPT option = MISS_OPT::SKIP, const Color& fallback = {});

    void SaveDateLine(const std::string& key, const DateTime& date);
    DateTime LoadDateLine(const std::string& key, MISS_OPT option = MISS_OPT::SKIP, const DateTime& fallback = {});

    template <class T>
    void SaveValueListLine(const std::string& key, const List<T>& values) {
        SaveField(key, "{" + TextValue::Join(values, ", ") + "}");
    }
    template <class T>
    List<T> LoadValueListLine(const std::string& key, MISS_OPT option = MISS_OPT::SKIP, const List<T>& fallback = {}) {
        List<T> values;
        const auto addElement = [&](const std::string& word) { values.Add(ParseValueByStr<T>(word)); };
        return LoadField(key, option, [&] { ParseList(key, addElement); }) ? values : fallback;
    }

    void SaveNeatLine(const std::string& line);
    /// Consumes the current line and gives it whole: nothing for a blank line, empty text at the end of the file.
    std::optional<std::string> LoadNeatLine();
    /// Consumes the current line when it is that of `key`. Always true.
    bool SkipLine(const std::string& key);
    /// How many lines no load has consumed yet.
    int RemainingLines() const;

    /// Zero for empty text, and for a `T` that is no number, boolean or character. Throws when the text is no `T`.
    template <class T>
    static T ParseValueByStr(std::string_view text) {
        if constexpr (std::is_arithmetic_v<T>)
            return text.empty() ? T() : TextValue::Parse<T>(text);
        else
            return T();
    }

private:
    void SaveField(const std::string& key, const std::string& valueText);
    /// Matches the key and runs `parseValue` on the rest of the line. False means: give the caller's default.
    bool LoadField(const std::string& key, MISS_OPT option, const std::function<void()>& parseValue);
    void ParseComponents(std::initializer_list<float*> components);
    void ParseList(const std::string& key, const std::function<void(const std::string&)>& addElement);

    /// Starts at the head of the current line, first reading a new one when there is none. Throws at the file's end.
    void BuildCurLineReader();
    void ClearLineCache();
    void LoadKey(const std::string& key);
    void SkipSpaces();
    void _SkipSeperator();
    bool SkipCharacter(char character);
    std::string GetWord();

    /// The current line; empty when there is none.
    std::string mLineCache;
    /// What the running load has not yet read of `mLineCache`.
    std::string_view mUnread;
};

} // namespace RUDavado
