/*
 * Reads the text of a shader file into its properties, keywords, render state and GLSL blocks, in
 * two steps. The Expander first pastes in the includes and records the origin of every resulting
 * line. The Parser then walks the expanded text with a single position, taking a word, choosing a
 * statement by it and letting that statement read its own arguments. Errors are thrown with a
 * place that Locate() works out from the recorded origins, so the expansion has to come first, and
 * the expanded text must outlive the Parser, which only views it.
 */
#include "host/render/ShaderFile.h"

#include "host/object/Error.h"
#include "host/render/BuiltInShaders.h"
#include "host/render/ShaderNames.h"
#include "host/text/Unicode.h"

#include <charconv>

namespace Host {

namespace {

using Choices = std::initializer_list<std::string_view>;

// Each list is in the order of its enumeration's values.
constexpr Choices kBlendFactors = {"Zero",
                                   "One",
                                   "DstColor",
                                   "SrcColor",
                                   "OneMinusDstColor",
                                   "SrcAlpha",
                                   "OneMinusSrcColor",
                                   "DstAlpha",
                                   "OneMinusDstAlpha",
                                   "SrcAlphaSaturate",
                                   "OneMinusSrcAlpha"};
constexpr Choices kBlendOperations = {"Add", "Subtract", "ReverseSubtract", "Min", "Max"};
constexpr Choices kCullings = {"Off", "Front", "Back"};
constexpr Choices kComparisons = {"Off",     "Never",    "Less",         "Equal", "LessEqual",
                                  "Greater", "NotEqual", "GreaterEqual", "Always"};
constexpr Choices kStencilOperations = {"Keep", "Zero", "Replace", "Increment", "Decrement", "Invert"};
constexpr Choices kSwitches = {"Off", "On"};
constexpr Choices kDefaultTextures = {"white", "black", "gray", "clear", "normal"};

// With the carriage return among the blanks, files with Windows line ends parse like the others.
constexpr std::string_view kBlanks = " \t\r";

/// Pastes included files into the text, each at most once, and notes where every line came from.
class Expander {
public:
    Expander(ShaderFile& file, const ShaderFile::IncludeReader& readInclude) : mFile(file), mReadInclude(readInclude) {}

    std::string Run(std::string_view text, const std::string& fileName) {
        Append(text, fileName);
        return std::move(mText);
    }

private:
    static constexpr size_t kMaxFiles = 256;

    void Append(std::string_view text, const std::string& fileName) {
        const int fileIndex = static_cast<int>(mFile.files.size());
        // Listed before its lines are read, so a file that includes itself, directly or through
        // others, is skipped instead of recursing forever.
        mFile.files.push_back(fileName);
        text = Text::WithoutByteOrderMark(text);
        for (int number = 1; !text.empty(); ++number) {
            const std::string_view line = text.substr(0, text.find('\n'));
            text.remove_prefix(std::min(text.size(), line.size() + 1));
            if (!TryInclude(line, fileName, number)) {
                mText.append(line).push_back('\n');
                mFile.origins.push_back({fileIndex, number});
            }
        }
    }

    bool TryInclude(std::string_view line, const std::string& fileName, int number) {
        // On a blank line the search finds nothing and gives the largest size_t, so the minimum
        // removes the whole line.
        line.remove_prefix(std::min(line.size(), line.find_first_not_of(kBlanks)));
        if (!line.starts_with("#include"))
            return false;
        const size_t open = line.find('"');
        // Without an opening quote, `open + 1` wraps round to 0 and this search fails as well, so
        // one check covers both quotes.
        const size_t close = line.find('"', open + 1);
        if (close == std::string_view::npos)
            throw Error(fmt::format("{}:{}: #include needs a name in double quotes", fileName, number));

        const std::string name(line.substr(open + 1, close - open - 1));
        if (std::find(mFile.files.begin(), mFile.files.end(), name) != mFile.files.end())
            return true;
        // The main file counts too, which leaves room for 255 includes.
        if (mFile.files.size() >= kMaxFiles)
            throw Error(fmt::format("{}:{}: too many includes", fileName, number));

        // The caller's reader is asked first, so it can replace a built-in include of the same
        // name. The reader itself may be empty.
        std::optional<std::string> text = mReadInclude ? mReadInclude(name) : std::nullopt;
        if (!text)
            text = BuiltInShaders::ReadInclude(name);
        if (!text)
            throw Error(fmt::format("{}:{}: cannot find the include \"{}\"", fileName, number, name));
        Append(*text, name);
        return true;
    }

    ShaderFile& mFile;
    const ShaderFile::IncludeReader& mReadInclude;
    std::string mText;
};

class Parser {
public:
    Parser(ShaderFile& file, std::string_view text) : mFile(file), mText(text) {}

    void Run() {
        for (SkipSpace(true); !AtEnd(); SkipSpace(true))
            ParseStatement(Word());
        if (mFile.name.empty())
            Fail("the file has no `shader \"name\"` line");
        if (mFile.passes.empty())
            Fail("the shader has no pass");
    }

private:
    using Kind = ShaderFile::PropertyKind;

    // A word that is no statement of its own is tried as render state. Such lines affect only the
    // passes after them, since a pass copies the shared state when it begins.
    void ParseStatement(std::string_view word) {
        if (word == "shader")
            mFile.name = Word();
        else if (word == "queue")
            mFile.queue = Number<int>(Word());
        else if (word == "keywords")
            ParseKeywords();
        else if (word == "float")
            ParseProperty(Kind::Float, 1);
        else if (word == "vector")
            ParseProperty(Kind::Vector, 4);
        else if (word == "color")
            ParseProperty(Kind::Color, 4);
        else if (word == "texture")
            ParseProperty(Kind::Texture, 0);
        else if (word == "define")
            ParseDefine(mFile.common);
        else if (word == "common")
            mFile.common += Code();
        else if (word == "pass")
            ParsePass();
        else
            ParseState(word, mSharedState);
    }

    // May appear more than once, and adds to the list each time. The order matters: a keyword's
    // index here is its bit in Shader::KeywordMask().
    void ParseKeywords() {
        while (!AtStatementEnd()) {
            const int id = ShaderNames::IdOf(Word());
            if (std::find(mFile.keywords.begin(), mFile.keywords.end(), id) == mFile.keywords.end())
                mFile.keywords.push_back(id);
        }
        if (mFile.keywords.size() > ShaderFile::kMaxKeywords)
            Fail(fmt::format("a shader may have at most {} keywords", ShaderFile::kMaxKeywords));
    }

    /// A property declared again takes the later default, so that a shader can adjust what it includes.
    void ParseProperty(Kind kind, int numberCount) {
        ShaderFile::Property property{.id = ShaderNames::IdOf(Word()), .kind = kind};
        // `=` is a word of its own even without blanks around it, so `_Size=2` reads as `_Size`,
        // `=` and `2`.
        Expect("=");
        for (int i = 0; i < numberCount; ++i)
            property.value[i] = Number<float>(Word());
        if (kind == Kind::Texture)
            property.texture = static_cast<DefaultTexture>(Choice(Word(), kDefaultTextures));
        std::erase_if(mFile.properties, [&](const auto& earlier) { return earlier.id == property.id; });
        mFile.properties.push_back(property);
    }

    // Needs at least one word and joins the words with single blanks, so comments between them are
    // dropped. `define COUNT 4` becomes `#define COUNT 4`.
    void ParseDefine(std::string& code) {
        code += "#define";
        do
            code.append(" ").append(Word());
        while (!AtStatementEnd());
        code += '\n';
    }

    void ParsePass() {
        ShaderFile::Pass pass{.state = mSharedState};
        SkipSpace(true);
        if (Peek() != '{')
            pass.name = Word();
        SkipSpace(true);
        Expect("{");
        // At the end of the file Peek() gives a null character, so the loop goes on to Word(),
        // which fails there. An unclosed pass therefore cannot loop forever.
        for (SkipSpace(true); Peek() != '}'; SkipSpace(true))
            ParsePassStatement(Word(), pass);
        Expect("}");
        // Code() always returns at least its `#line` mark, so this catches a block that is
        // missing, not one that is blank.
        if (pass.vertex.empty() || pass.fragment.empty())
            Fail("a pass needs a `vertex` and a `fragment` block");
        mFile.passes.push_back(std::move(pass));
    }

    void ParsePassStatement(std::string_view word, ShaderFile::Pass& pass) {
        if (word == "manual")
            pass.manual = true;
        else if (word == "define")
            ParseDefine(pass.common);
        else if (word == "common")
            pass.common += Code();
        else if (word == "vertex")
            pass.vertex += Code();
        else if (word == "fragment")
            pass.fragment += Code();
        else
            ParseState(word, pass.state);
    }

    void ParseState(std::string_view word, RenderStateOf<ShaderFile::StateValue>& state) {
        if (word == "blend") {
            state.sourceAlpha = state.sourceColor = Setting(kBlendFactors);
            state.destinationAlpha = state.destinationColor = Setting(kBlendFactors);
            // Two factors serve both colour and alpha; two more replace those for alpha. `blend
            // SrcAlpha OneMinusSrcAlpha One Zero` gives 5 and 10 for colour, 1 and 0 for alpha. As
            // anything further on the line is read as a factor, no other statement may follow a
            // short `blend` there.
            if (!AtStatementEnd()) {
                state.sourceAlpha = Setting(kBlendFactors);
                state.destinationAlpha = Setting(kBlendFactors);
            }
        } else if (word == "blendOperation") {
            state.blendOperation = Setting(kBlendOperations);
        } else if (word == "cull") {
            state.culling = Setting(kCullings);
        } else if (word == "depthTest") {
            state.depthTest = Setting(kComparisons);
        } else if (word == "depthWrite") {
            state.depthWrite = Setting(kSwitches);
        } else if (word == "depthOffset") {
            state.offsetFactor = Number<float>(Word());
            state.offsetUnits = Number<float>(Word());
        } else if (word == "colorMask") {
            state.colorMask = ColorMask(Word());
        } else if (word == "stencil") {
            state.stencilTest = Setting(kComparisons);
            // An empty list of choices makes Setting() take a whole number.
            state.stencilReference = Setting({});
            state.stencilOperation = Setting(kStencilOperations);
        } else {
            Fail(fmt::format("unknown statement `{}`", word));
        }
    }

    /// One of `choices`, a number when there are none, or `[_Property]`.
    ShaderFile::StateValue Setting(Choices choices) {
        const std::string_view word = Word();
        // The brackets must touch the name, because Word() would split `[ _Cull ]` at the blanks.
        if (word.size() > 2 && word.front() == '[' && word.back() == ']')
            return {.propertyId = ShaderNames::IdOf(word.substr(1, word.size() - 2))};
        return {.constant = choices.size() == 0 ? Number<int>(word) : Choice(word, choices)};
    }

    // R is bit 0 and A is bit 3, so `RGB` gives 1 | 2 | 4 = 7 and `Off` gives 0. The order of the
    // letters does not matter.
    uint8_t ColorMask(std::string_view word) const {
        uint8_t mask = 0;
        for (const char letter : word == "Off" ? "" : word) {
            const size_t bit = std::string_view("RGBA").find(letter);
            if (bit == std::string_view::npos)
                Fail("a colour mask is Off, or made of the letters RGBA");
            mask |= 1 << bit;
        }
        return mask;
    }

    // The index in the list is the answer, and callers use it as the enumeration's value, so
    // reordering a list changes what files mean. Case must match.
    int Choice(std::string_view word, Choices choices) const {
        const auto found = std::find(choices.begin(), choices.end(), word);
        if (found == choices.end())
            Fail(fmt::format("`{}` is not one of {}", word, fmt::join(choices, ", ")));
        return static_cast<int>(found - choices.begin());
    }

    template <class T>
    T Number(std::string_view word) const {
        T value{};
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word has to be used up: `1.5` fails as an int and `2f` fails as a float. A
        // leading plus sign is refused as well.
        if (error != std::errc() || end != word.data() + word.size())
            Fail(fmt::format("`{}` is not a number", word));
        return value;
    }

    /// The GLSL between a pair of braces, marked with its line number.
    std::string Code() {
        SkipSpace(true);
        Expect("{");
        const size_t start = mPosition;
        for (int depth = 1; depth > 0; ++mPosition) {
            // Steps over comments, so that braces inside them do not count.
            SkipSpace(true);
            if (AtEnd()) {
                // Goes back so that the error names the line where the block opens, not the end of
                // the file.
                mPosition = start;
                Fail("this block is never closed");
            }
            depth += (Peek() == '{') - (Peek() == '}');
        }
        // The loop has already stepped past the closing brace, hence the `- 1`. For `{a{b}c}` at
        // position 0, `start` is 1 and the loop ends at 7, which leaves the five characters
        // `a{b}c`. The line number counts expanded lines, the kind that Locate() takes.
        return fmt::format("#line {}\n{}\n", LineAt(start), mText.substr(start, mPosition - 1 - start));
    }

    /// The next word on this line: a sign, a run of other characters, or the inside of a quoted text.
    std::string_view Word() {
        SkipSpace(false);
        if (AtEnd() || Peek() == '\n')
            Fail(AtEnd() ? "the file ends too early" : "the line ends too early");
        const size_t start = mPosition;
        if (Peek() == '"') {
            const size_t close = mText.find_first_of("\"\n", start + 1);
            if (close == std::string_view::npos || mText[close] != '"')
                Fail("a quoted name is never closed");
            mPosition = close + 1;
            return mText.substr(start + 1, close - start - 1);
        }
        // A word that starts on a sign would have length 0, so the lower bound makes it one
        // character. The upper bound serves a word that runs to the end of the text, where the
        // search finds nothing.
        mPosition = std::clamp(mText.find_first_of(" \t\r\n{}=", start), start + 1, mText.size());
        return mText.substr(start, mPosition - start);
    }

    void Expect(std::string_view sign) {
        if (const std::string_view word = Word(); word != sign)
            Fail(fmt::format("expected `{}` but found `{}`", sign, word));
    }

    /// Skips blanks and comments.
    void SkipSpace(bool acrossLines) {
        while (!AtEnd()) {
            const std::string_view rest = mText.substr(mPosition);
            // Stops before the line end, so that callers who stay on one line still see it.
            if (rest.starts_with("//"))
                mPosition += std::min(rest.find('\n'), rest.size());
            else if (rest.starts_with("/*"))
                mPosition += std::min(rest.find("*/", 2), rest.size() - 2) + 2;
            else if (kBlanks.find(rest[0]) != std::string_view::npos || (acrossLines && rest[0] == '\n'))
                ++mPosition;
            else
                return;
        }
    }

    bool AtStatementEnd() {
        SkipSpace(false);
        // The brace counts as an end, so that a pass can be closed on the line of its last
        // statement.
        return AtEnd() || Peek() == '\n' || Peek() == '}';
    }
    bool AtEnd() const { return mPosition >= mText.size(); }
    char Peek() const { return AtEnd() ? '\0' : mText[mPosition]; }
    int LineAt(size_t position) const {
        return 1 + static_cast<int>(std::count(mText.begin(), mText.begin() + position, '\n'));
    }

    [[noreturn]] void Fail(const std::string& problem) const {
        // The position is usually just past the offending word, which is still on the same line
        // because words do not span lines. At the very end of the text the line is one beyond the
        // last origin, and Locate() then gives the file name alone.
        throw Error(fmt::format("{}: {}", mFile.Locate(LineAt(mPosition)), problem));
    }

    ShaderFile& mFile;
    std::string_view mText;
    size_t mPosition = 0;
    /// What the state statements outside the passes have set so far.
    RenderStateOf<ShaderFile::StateValue> mSharedState;
};

} // namespace

ShaderFile ShaderFile::Parse(std::string_view text, const std::string& fileName, const IncludeReader& readInclude) {
    ShaderFile file;
    const std::string expanded = Expander(file, readInclude).Run(text, fileName);
    Parser(file, expanded).Run();
    // A plain search, so a mention in a comment counts too. Shader::FindOrCompile() uses the
    // answer to decide whether the detail level belongs in a program's key.
    file.usesDetailLevel = expanded.find("DETAIL_LEVEL") != std::string::npos;
    return file;
}

// The pointer leads into `properties`, so it holds only while that list is unchanged.
const ShaderFile::Property* ShaderFile::FindProperty(int id) const {
    const auto found = std::find_if(properties.begin(), properties.end(), [&](const auto& p) { return p.id == id; });
    return found == properties.end() ? nullptr : &*found;
}

// Takes a line number that starts at 1. A line of the main file gives `main:12`, one from an
// include `main (in other:3)`, so the main file is named either way. `files` must not be empty.
std::string ShaderFile::Locate(int expandedLine) const {
    if (expandedLine < 1 || static_cast<size_t>(expandedLine) > origins.size())
        return files.front();
    const Origin& origin = origins[expandedLine - 1];
    if (origin.file == 0)
        return fmt::format("{}:{}", files.front(), origin.line);
    return fmt::format("{} (in {}:{})", files.front(), files[origin.file], origin.line);
}

} // namespace Host
