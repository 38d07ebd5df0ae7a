/*
 * Writes fields as text lines of a key, a colon and a value, and reads them back. A field save
 * turns its value into text and hands it to SaveField. A typed load passes a small parser to
 * LoadField, which fetches the current line, matches the key, runs the parser and consumes the
 * line when all of that succeeds. The loads share mLineCache, which holds the line, and mUnread, a
 * view into it that moves forward as text is taken. The view is valid only while the cached line
 * is unchanged, so the two are cleared together.
 */
#include "files/UEEditTextFile.h"

namespace RUDavado {
namespace {

bool _IsSpace(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// Opening brackets are not among these, so a parser has to take '(' or '{' away itself before it
// asks for a word.
bool _IsSeperator(char c) {
    return _IsSpace(c) || c == ')' || c == ',' || c == ':' || c == ']' || c == '}';
}

/// Moves `text` past the leading characters that satisfy `matches`, and answers them.
template <class Predicate>
std::string_view TakeWhile(std::string_view& text, Predicate matches) {
    // The result is a view into the same characters as the input, so it must be copied before the
    // cached line is cleared.
    const std::string_view taken(text.begin(), std::ranges::find_if_not(text, matches));
    text.remove_prefix(taken.size());
    return taken;
}

// A line end inside a key or text would spread the field over two lines, while a load looks at one
// line only.
std::string WithoutLineEnds(std::string text) {
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

std::string PrintComponents(const List<float>& components) {
    return "(" + TextValue::Join(components, ", ") + ")";
}

} // namespace

UEEditTextFile::UEEditTextFile(const Encoding& encoding) : UETextFile(encoding) {}

void UEEditTextFile::Close() {
    // Dropped before the base class closes, so that a line of this file cannot be taken for the
    // first one of the next, even when the base Close throws.
    ClearLineCache();
    UETextFile::Close();
}

void UEEditTextFile::SaveStrLine(const std::string& key, const std::string& text) {
    SaveField(WithoutLineEnds(key), '"' + WithoutLineEnds(text) + '"');
}

std::string UEEditTextFile::LoadStrLine(const std::string& key, MISS_OPT option, const std::string& fallback) {
    std::string text;
    const auto parse = [&] {
        SkipSpaces();
        if (!SkipCharacter('"'))
            throw Error("LoadStrLine " + key + "Exception");
        // Stops at the next quote or at the end of the line, so a missing closing quote is
        // accepted.
        text = TakeWhile(mUnread, [](char c) { return c != '"'; });
    };
    return LoadField(key, option, parse) ? text : fallback;
}

void UEEditTextFile::SaveVector3Line(const std::string& key, const Vector3& vector) {
    SaveField(key, PrintComponents({vector.x, vector.y, vector.z}));
}

Vector3 UEEditTextFile::LoadVector3Line(const std::string& key, MISS_OPT option, const Vector3& fallback) {
    Vector3 vector;
    const auto parse = [&] { ParseComponents({&vector.x, &vector.y, &vector.z}); };
    return LoadField(key, option, parse) ? vector : fallback;
}

void UEEditTextFile::SaveQuaternionLine(const std::string& key, const Quaternion& rotation) {
    SaveField(key, PrintComponents({rotation.x, rotation.y, rotation.z, rotation.w}));
}

Quaternion UEEditTextFile::LoadQuaternionLine(const std::string& key, MISS_OPT option, const Quaternion& fallback) {
    // Starts from four zeros, so that a miss under SKIP gives zeros and not the identity.
    Quaternion rotation(0, 0, 0, 0);
    const auto parse = [&] { ParseComponents({&rotation.x, &rotation.y, &rotation.z, &rotation.w}); };
    return LoadField(key, option, parse) ? rotation : fallback;
}

void UEEditTextFile::SaveColorLine(const std::string& key, const Color& color) {
    SaveField(key, PrintComponents({color.r, color.g, color.b, color.a}));
}

Color UEEditTextFile::LoadColoerLine(const std::string& key, MISS_OPT option, const Color& fallback) {
    Color color = Color::Clear();
    const auto parse = [&] { ParseComponents({&color.r, &color.g, &color.b, &color.a}); };
    return LoadField(key, option, parse) ? color : fallback;
}

void UEEditTextFile::SaveDateLine(const std::string& key, const DateTime& date) {
    // The parts are written without padding, as in 2024,3,5 14:7:9. Comma, space and colon are all
    // separators, so LoadDateLine can take the six numbers as six words.
    SaveField(key, Text::ToString(date.Year()) + date.ToString(",M,d H:m:s"));
}

DateTime UEEditTextFile::LoadDateLine(const std::string& key, MISS_OPT option, const DateTime& fallback) {
    DateTime date;
    const auto parse = [&] {
        std::array<int, 6> fields;
        for (int& field : fields)
            field = TextValue::Parse<int>(GetWord());
        const auto [year, month, day, hour, minute, second] = fields;
        date = DateTime(year, month, day, hour, minute, second);
    };
    return LoadField(key, option, parse) ? date : fallback;
}

void UEEditTextFile::SaveNeatLine(const std::string& line) {
    WriteLine(line);
}

std::optional<std::string> UEEditTextFile::LoadNeatLine() {
    try {
        BuildCurLineReader();
    } catch (const std::exception&) {
        return std::string();
    }
    // A blank line leaves the cache empty although it was read, which is why it turns into nothing
    // here.
    const std::optional<std::string> line = mLineCache.empty() ? std::nullopt : std::optional(mLineCache);
    ClearLineCache();
    return line;
}

bool UEEditTextFile::SkipLine(const std::string& key) {
    if (!key.empty())
        LoadField(key, MISS_OPT::SKIP, [] {});
    return true;
}

void UEEditTextFile::SaveField(const std::string& key, const std::string& valueText) {
    WriteLine(key + ": " + valueText);
}

int UEEditTextFile::RemainingLines() const {
    // The cached line has already left the reader, so it is counted separately.
    return (mLineCache.empty() ? 0 : 1) + (Reader ? Reader->RemainingLines() : 0);
}

bool UEEditTextFile::LoadField(const std::string& key, MISS_OPT option, const std::function<void()>& parseValue) {
    try {
        BuildCurLineReader();
        LoadKey(key);
        parseValue();
        ClearLineCache();
        return true;
    } catch (const std::exception&) {
        if (option == MISS_OPT::THROW)
            throw;
        if (option == MISS_OPT::CLEAR_LINE)
            ClearLineCache();
        // SKIP and CLEAR_LINE answer true although the load failed, so the caller returns its own
        // zero or partly filled value.
        return option != MISS_OPT::SETDEFAULT;
    }
}

// The opening bracket is optional and the closing one is not checked. In (1, 2.5, 3) the bracket
// is skipped, then GetWord gives 1, 2.5 and 3 and passes over the commas.
void UEEditTextFile::ParseComponents(std::initializer_list<float*> components) {
    SkipSpaces();
    SkipCharacter('(');
    for (float* component : components)
        *component = TextValue::Parse<float>(GetWord());
}

void UEEditTextFile::ParseList(const std::string& key, const std::function<void(const std::string&)>& addElement) {
    SkipSpaces();
    if (SkipCharacter('{')) {
        while (!mUnread.empty()) {
            // Tested before the separators, because '}' is one of them and would be dropped
            // without ending the list.
            if (SkipCharacter('}'))
                return;
            if (_IsSeperator(mUnread.front()))
                mUnread.remove_prefix(1);
            else
                addElement(GetWord());
        }
    }
    // Reached when the opening brace is missing or the line ends before the closing one.
    throw Error(fmt::format("LoadValueListLine {0} exception", key));
}

void UEEditTextFile::BuildCurLineReader() {
    // An empty cache means no current line, so a blank line is used up by the load that reads it,
    // and the next load reads on.
    if (mLineCache.empty()) {
        const std::optional<std::string> line = Reader->ReadLine();
        if (!line)
            throw EndOfData();
        mLineCache = *line;
    }
    mUnread = mLineCache;
}

void UEEditTextFile::ClearLineCache() {
    mUnread = {};
    mLineCache.clear();
}

void UEEditTextFile::LoadKey(const std::string& key) {
    // Matched whole first, because a key may hold a space, as the action count of model data does.
    _SkipSeperator();
    // The colon is part of the match, so the key Id does not match the line IdName: 3.
    if (mUnread.starts_with(key + ':')) {
        mUnread.remove_prefix(key.size() + 1);
        return;
    }
    // Both ways from here throw. The word only serves to tell a different key from a key without
    // its colon.
    const std::string word = GetWord();
    if (word != key)
        throw Error("LoadKey " + key + " Except with: " + word);
    throw Error("LoadKey " + key + " Except miss \":\"");
}

void UEEditTextFile::SkipSpaces() {
    TakeWhile(mUnread, _IsSpace);
}

void UEEditTextFile::_SkipSeperator() {
    TakeWhile(mUnread, _IsSeperator);
}

bool UEEditTextFile::SkipCharacter(char character) {
    const bool found = mUnread.starts_with(character);
    mUnread.remove_prefix(found ? 1 : 0);
    return found;
}

// Gives empty text when only separators are left. ParseValueByStr makes zero of that, so a key
// without a value is no miss for LoadValueLine.
std::string UEEditTextFile::GetWord() {
    _SkipSeperator();
    return std::string(TakeWhile(mUnread, [](char c) { return !_IsSeperator(c); }));
}

} // namespace RUDavado
