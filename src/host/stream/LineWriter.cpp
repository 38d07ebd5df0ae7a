/*
 * Encodes each text and passes it straight to the stream, with a byte-order mark first where one
 * is due.
 */
#include "host/stream/LineWriter.h"

namespace Host {

LineWriter::LineWriter(const Ref<ByteStream>& stream, const Encoding& encoding)
    : mStream(stream), mEncoding(encoding), mOwesMark(stream->Position() == 0) {}

void LineWriter::Write(const std::string& text) {
    // Clears the debt as it checks it, so later texts get no mark.
    if (std::exchange(mOwesMark, false))
        mStream->Write(mEncoding.Mark());
    mStream->Write(mEncoding.Encode(text));
}

void LineWriter::WriteLine(const std::string& text) {
    Write(text + '\n');
}

void LineWriter::Flush() {
    mStream->Flush();
}

} // namespace Host
