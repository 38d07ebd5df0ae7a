#pragma once

#include "host/stream/ByteStream.h"
#include "host/text/Encoding.h"

namespace Host {

/// Writes text to a stream, ending lines with LF; it buffers nothing. When it starts at position 0, the encoding's
/// byte-order mark goes ahead of its first text. One thread at a time.
class LineWriter : public Object {
public:
    LineWriter(const Ref<ByteStream>& stream, const Encoding& encoding);

    void Write(const std::string& text);
    void WriteLine(const std::string& text);
    void Flush();

private:
    Ref<ByteStream> mStream;
    Encoding mEncoding;
    bool mOwesMark;
};

} // namespace Host
