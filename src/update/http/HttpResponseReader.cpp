/*
 * Turns the raw bytes of a connection into a parsed header and a plain body. `ReadHeader` must
 * come first: it gathers lines through `ReadLine` and lets `ChooseFraming` settle how the body
 * ends, and repeated `ReadBody` calls then follow that choice. Both draw on `mAhead`, so the start
 * of a body that came along with the header is handed out before the source is asked again.
 */
#include "update/http/HttpResponseReader.h"

#include "host/text/Text.h"

namespace HttpProc {
namespace {

/// For a line, and for a whole header.
constexpr size_t kMostHeaderBytes = 64 * 1024;
constexpr size_t kReadAheadBytes = 2048;
constexpr int kNoContent = 204;

/// The first run of three digits.
int ParseStatus(std::string_view line) {
    constexpr size_t kDigits = 3;
    // In "HTTP/1.1 200 OK" the digits of the version stand alone, so the first window that passes
    // is "200".
    for (size_t i = 0; i + kDigits <= line.size(); ++i) {
        if (std::ranges::all_of(line.substr(i, kDigits), Text::IsDigit))
            return *Text::ParseInt(line.substr(i, kDigits));
    }
    throw Error("The HTTP response has no status code.");
}

/// The first "name=value" of a cookie field: a name without "=", and a value up to the next ";". Empty when none.
std::string FirstCookiePair(std::string_view value) {
    for (size_t nameStart = 0, equals = value.find('='); equals != std::string_view::npos;
         nameStart = equals + 1, equals = value.find('=', nameStart)) {
        // For "sid=abc; Path=/" the equals sign is at 3 and the semicolon at 7, which gives
        // "sid=abc". An empty name or value moves the search on to the next equals sign.
        if (equals > nameStart && equals + 1 < value.size() && value[equals + 1] != ';') {
            const size_t end = value.find(';', equals + 1);
            return Text::Trim(value.substr(nameStart, end == std::string_view::npos ? end : end - nameStart));
        }
    }
    return {};
}

void AddField(HttpResponseHeader& header, std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos)
        return;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = line.substr(colon + 1);
    header.fields.Add(Text::Trim(name), Text::Trim(value));

    // Only a field named exactly "Set-Cookie", with no blank before its colon, gives a cookie.
    if (name == "Set-Cookie") {
        const std::string cookie = FirstCookiePair(value);
        // It is sent back in a header line, which a stray line end would split.
        if (!cookie.empty() && !Text::Contains(cookie, '\r'))
            header.cookies.Add(cookie);
    }
}

} // namespace

HttpResponseReader::HttpResponseReader(Source source) : mSource(std::move(source)) {}

std::optional<HttpResponseHeader> HttpResponseReader::ReadHeader() {
    if (!ReadAhead())
        return std::nullopt;
    HttpResponseHeader header = ReadHeaderBlock();
    while (header.status / 100 == 1)
        header = ReadHeaderBlock();
    ChooseFraming(header);
    return header;
}

HttpResponseHeader HttpResponseReader::ReadHeaderBlock() {
    HttpResponseHeader header;
    header.text = ReadLine();
    header.status = ParseStatus(header.text);
    for (;;) {
        const std::string line = ReadLine();
        header.text += line;
        if (header.text.size() > kMostHeaderBytes)
            throw Error("The header of the HTTP response is too long.");
        if (Text::IsBlank(line))
            return header;
        AddField(header, line);
    }
}

// Chunked coding wins over a Content-Length, and `mDeclaredLength` then stays -1. With neither,
// the body runs until the connection closes, except for a 204, whose zero `mBytesLeft` makes
// `ReadBody` answer 0 at once instead of waiting for that.
void HttpResponseReader::ChooseFraming(const HttpResponseHeader& header) {
    if (Text::ContainsIgnoreCase(header.fields.Find("Transfer-Encoding").value_or(""), "chunked")) {
        mFraming = Framing::Chunks;
    } else if (const std::optional<std::string> length = header.fields.Find("Content-Length")) {
        mDeclaredLength = Text::ParseLong(*length).value_or(-1);
        if (mDeclaredLength < 0)
            throw Error("The HTTP response has a malformed Content-Length: " + *length);
        mFraming = Framing::Length;
        mBytesLeft = static_cast<uint64_t>(mDeclaredLength);
    } else if (header.status == kNoContent) {
        mFraming = Framing::Length;
    }
}

// `into` must have room: a count of 0 is taken for the end of the connection, which throws while
// declared bytes are still due.
size_t HttpResponseReader::ReadBody(std::span<uint8_t> into) {
    if (mFraming == Framing::UntilClosed)
        return ReadRaw(into);
    if (mFraming == Framing::Chunks && mBytesLeft == 0)
        BeginChunk();
    if (mBytesLeft == 0)
        return 0;

    // The cap keeps the next chunk's size line out of `into`, and `mBytesLeft` from wrapping below
    // zero.
    const size_t count = ReadRaw(into.first(std::min<uint64_t>(into.size(), mBytesLeft)));
    if (count == 0)
        throw Error(fmt::format("The HTTP response ended {} bytes early.", mBytesLeft));
    mBytesLeft -= count;
    return count;
}

void HttpResponseReader::BeginChunk() {
    // The line end after a chunk's data is still unread when the next chunk begins; only the first
    // chunk has none before it. Anything else on that line means that the data ran past its size.
    if (!std::exchange(mIsFirstChunk, false) && !Text::IsBlank(ReadLine()))
        throw Error("A chunk of the HTTP response is longer than declared.");
    const std::string line = ReadLine();
    // A size line "1a;name=x" gives 26, as the extension after the semicolon is cut off.
    const std::optional<uint64_t> size = Text::ParseHex(Text::Trim(line.substr(0, line.find(';'))));
    if (!size)
        throw Error("The HTTP response has a malformed chunk size.");
    mBytesLeft = *size;
    // The empty chunk is the last. What may follow it is of no use, and the connection is not used again.
    if (mBytesLeft == 0)
        mFraming = Framing::Length;
}

std::string HttpResponseReader::ReadLine() {
    size_t end = 0;
    while ((end = mAhead.find('\n')) == std::string::npos) {
        if (mAhead.size() > kMostHeaderBytes)
            throw Error("A line of the HTTP response is too long.");
        if (!ReadAhead())
            throw Error("The HTTP response ended early.");
    }
    std::string line = mAhead.substr(0, end + 1);
    mAhead.erase(0, end + 1);
    return line;
}

// Hands out what is buffered without topping it up from the source, so a short count is normal and
// does not mean the end.
size_t HttpResponseReader::ReadRaw(std::span<uint8_t> into) {
    if (mAhead.empty())
        return mSource(into);
    const size_t count = mAhead.copy(reinterpret_cast<char*>(into.data()), into.size());
    mAhead.erase(0, count);
    return count;
}

bool HttpResponseReader::ReadAhead() {
    uint8_t block[kReadAheadBytes];
    const size_t count = mSource(block);
    mAhead.append(reinterpret_cast<const char*>(block), count);
    return count > 0;
}

} // namespace HttpProc
