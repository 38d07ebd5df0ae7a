#pragma once

#include "update/http/HttpHeaders.h"

#include <span>

namespace HttpProc {

/// The status line and the fields of a response.
struct HttpResponseHeader {
    /// As it arrived, with its closing empty line.
    std::string text;
    int status = 0;
    HttpHeaders fields;
    /// Each as "name=value".
    List<std::string> cookies;
};

/// Reads one HTTP/1.1 response from a source of bytes: first the header, then the body without its framing.
/// A response that is malformed or ends early throws.
class UE_NO_HOOK HttpResponseReader {
public:
    /// Gives at least one byte, or none at the end of the connection.
    using Source = std::function<size_t(std::span<uint8_t>)>;

    explicit HttpResponseReader(Source source);

    /// Skips interim (1xx) responses. Nothing when the connection ends before the first byte.
    std::optional<HttpResponseHeader> ReadHeader();
    /// -1 when the header declared none.
    int64_t DeclaredLength() const { return mDeclaredLength; }
    /// Answers 0 once the body is complete.
    size_t ReadBody(std::span<uint8_t> into);

private:
    enum class Framing { Length, Chunks, UntilClosed };

    HttpResponseHeader ReadHeaderBlock();
    void ChooseFraming(const HttpResponseHeader& header);
    void BeginChunk();
    std::string ReadLine();
    size_t ReadRaw(std::span<uint8_t> into);
    bool ReadAhead();

    Source mSource;
    /// What was received beyond the last line read.
    std::string mAhead;
    Framing mFraming = Framing::UntilClosed;
    int64_t mDeclaredLength = -1;
    /// Of the body or of the current chunk.
    uint64_t mBytesLeft = 0;
    bool mIsFirstChunk = true;
};

} // namespace HttpProc
