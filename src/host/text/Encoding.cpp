#include "host/text/Encoding.h"

#include "host/text/Strings.h"
#include "host/text/Unicode.h"

#include <iconv.h>

namespace Host {
namespace {

constexpr char kUtf8[] = "UTF-8";
constexpr char kUtf16[] = "UTF-16LE";
constexpr char kUtf32[] = "UTF-32LE";
constexpr char kAscii[] = "US-ASCII";
constexpr char kLatin1[] = "ISO-8859-1";

/// The mark of UTF-32LE starts with that of UTF-16LE, so it comes first.
constexpr const char* kUnicodeForms[] = {kUtf32, "UTF-32BE", kUtf8, kUtf16, "UTF-16BE"};

/// Names that iconv lacks, or for which it would write a mark.
constexpr std::pair<const char*, const char*> kAliases[] = {
    {"UTF8", kUtf8},    {"UTF-16", kUtf16}, {"UTF16", kUtf16}, {"UNICODE", kUtf16},
    {"UTF-32", kUtf32}, {"UTF32", kUtf32},  {"ASCII", kAscii}, {"LATIN1", kLatin1},
};

class Converter {
public:
    Converter(const std::string& from, const std::string& to) : mHandle(iconv_open(to.c_str(), from.c_str())) {
        if (mHandle == reinterpret_cast<iconv_t>(-1))
            throw Error(fmt::format("\"{}\" is not a supported encoding name.", from == kUtf8 ? to : from));
    }
    Converter(const Converter&) = delete;
    ~Converter() { iconv_close(mHandle); }

    /// Appends to `output`, and moves `input` on, until the input ends or cannot be converted.
    void Convert(std::string_view& input, std::string& output) {
        char* next = const_cast<char*>(input.data());
        size_t left = input.size();
        std::array<char, 4096> chunk;
        for (bool outputFull = left > 0; outputFull;) {
            char* end = chunk.data();
            size_t room = chunk.size();
            outputFull = iconv(mHandle, &next, &left, &end, &room) == static_cast<size_t>(-1) && errno == E2BIG;
            output.append(chunk.data(), end);
        }
        input.remove_prefix(input.size() - left);
    }

private:
    iconv_t mHandle;
};

} // namespace

Encoding Encoding::Utf8() {
    return Encoding(kUtf8);
}

Encoding Encoding::Utf16() {
    return Encoding(kUtf16);
}

Encoding Encoding::Ascii() {
    return Encoding(kAscii);
}

Encoding Encoding::Latin1() {
    return Encoding(kLatin1);
}

Encoding Encoding::Named(const std::string& name) {
    const std::string upperName = Text::ToUpper(name);
    for (const auto& [alias, known] : kAliases) {
        if (upperName == alias)
            return Encoding(known);
    }
    // To iconv the empty name means the locale's encoding.
    if (upperName.empty())
        throw Error("An encoding name cannot be empty.");
    const Converter throwsWhenUnknown(upperName, kUtf8);
    return Encoding(upperName);
}

std::optional<Encoding> Encoding::FromMark(std::span<const uint8_t> bytes) {
    static const auto marks = [] {
        std::vector<std::pair<Encoding, Bytes>> all;
        for (const char* name : kUnicodeForms)
            all.emplace_back(Encoding(name), Encoding(name).Mark());
        return all;
    }();
    for (const auto& [encoding, mark] : marks) {
        if (bytes.size() >= mark.size() && std::ranges::equal(bytes.first(mark.size()), mark))
            return encoding;
    }
    return std::nullopt;
}

Bytes Encoding::Mark() const {
    const bool isUnicode = std::ranges::find(kUnicodeForms, mName) != std::end(kUnicodeForms);
    return isUnicode ? Encode("\uFEFF") : Bytes();
}

int Encoding::UnitSize() const {
    if (mName.starts_with("UTF-32"))
        return 4;
    return mName.starts_with("UTF-16") ? 2 : 1;
}

Bytes Encoding::Encode(const std::string& text) const {
    if (mName == kUtf8)
        return Bytes(text.begin(), text.end());

    Converter converter(kUtf8, mName);
    std::string_view input = text;
    std::string output;
    for (converter.Convert(input, output); !input.empty(); converter.Convert(input, output)) {
        size_t length = 0;
        Text::NextCodePoint(input, length);
        input.remove_prefix(length);
        std::string_view substitute = "?";
        converter.Convert(substitute, output);
    }
    return Bytes(output.begin(), output.end());
}

std::string Encoding::Decode(const Bytes& bytes) const {
    return DecodeRange(bytes);
}

std::string Encoding::DecodeRange(std::span<const uint8_t> bytes) const {
    std::string_view input(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (mName == kUtf8)
        return Text::IsValidUtf8(input) ? std::string(input) : Text::ToUtf8(Text::ToUtf32(input));

    Converter converter(mName, kUtf8);
    std::string output;
    for (converter.Convert(input, output); !input.empty(); converter.Convert(input, output)) {
        input.remove_prefix(std::min(input.size(), static_cast<size_t>(UnitSize())));
        Text::AppendUtf8(output, mName == kAscii ? U'?' : Text::ReplacementCharacter);
    }
    return output;
}

std::string Encoding::DecodeFile(const Bytes& bytes) const {
    const std::optional<Encoding> marked = FromMark(bytes);
    return marked ? marked->DecodeRange(std::span(bytes).subspan(marked->Mark().size())) : DecodeRange(bytes);
}

std::string Encoding::DecodePadded(std::span<const uint8_t> bytes) const {
    return Text::TrimEnd(DecodeRange(bytes), std::string_view("\0", 1));
}

} // namespace Host
