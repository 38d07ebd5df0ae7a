#pragma once

#include "host/stream/ByteStream.h"
#include "host/text/Encoding.h"

namespace Host {

/// Reads text from a stream, all of which it takes in at the first read. A byte-order mark is skipped and overrules
/// the given encoding. One thread at a time.
class LineReader : public Object {
public:
    LineReader(const Ref<ByteStream>& stream, const Encoding& encoding);

    /// The next line without its LF, CR LF or CR; nothing at the end of the data.
    std::optional<std::string> ReadLine();
    std::string ReadToEnd();
    bool AtEnd();
    /// How many lines are still to be read.
    int RemainingLines();

private:
    std::string_view Unread();

    Ref<ByteStream> mStream;
    Encoding mEncoding;
    std::optional<std::string> mText;
    size_t mPosition = 0;
};

} // namespace Host
