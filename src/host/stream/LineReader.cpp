/*
 * Splits a stream's text into lines. `Unread` decodes the whole rest of the stream once and gives
 * a view of what follows `mPosition`, which the reading methods then advance.
 */
#include "host/stream/LineReader.h"

namespace Host {

LineReader::LineReader(const Ref<ByteStream>& stream, const Encoding& encoding)
    : mStream(stream), mEncoding(encoding) {}

std::string_view LineReader::Unread() {
    if (!mText)
        mText = mEncoding.DecodeFile(mStream->ReadUpTo(mStream->Remaining()));
    return std::string_view(*mText).substr(mPosition);
}

std::optional<std::string> LineReader::ReadLine() {
    const std::string_view unread = Unread();
    if (unread.empty())
        return std::nullopt;
    // Without a terminator the search gives `npos`, and the line is all that is left.
    const std::string_view line = unread.substr(0, unread.find_first_of("\r\n"));
    const size_t terminator = unread.substr(line.size()).starts_with("\r\n") ? 2 : 1;
    // The last line may lack a terminator, so the step is capped at the end.
    mPosition += std::min(line.size() + terminator, unread.size());
    return std::string(line);
}

std::string LineReader::ReadToEnd() {
    std::string rest(Unread());
    mPosition += rest.size();
    return rest;
}

int LineReader::RemainingLines() {
    const std::string_view unread = Unread();
    int lines = 0;
    for (size_t i = 0; i < unread.size(); ++i) {
        const bool isLast = i + 1 == unread.size();
        // Testing `isLast` first keeps `i + 1` within the text. In "a\r\nb" the LF and the final
        // "b" count, which makes 2.
        lines += isLast || unread[i] == '\n' || (unread[i] == '\r' && unread[i + 1] != '\n');
    }
    return lines;
}

bool LineReader::AtEnd() {
    return Unread().empty();
}

} // namespace Host
