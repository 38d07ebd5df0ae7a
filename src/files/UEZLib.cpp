#include "files/UEZLib.h"

#include "host/stream/ByteStream.h"

#define ZLIB_CONST
#include <zlib.h>

namespace RUDavado {
namespace {

constexpr size_t kCopyChunkBytes = 2000;

void CheckStarted(int result) {
    if (result != Z_OK)
        throw Error(fmt::format("zlib: {}", zError(result)));
}

/// Runs all of `source` through a started stream in one step, and ends the stream.
UEZLibError Convert(z_stream& stream, int (*step)(z_streamp, int), int (*end)(z_streamp), Bytes& dest,
                    const Bytes& source) {
    // zlib refuses a null destination even when there is nothing to write.
    Bytef unused = 0;
    stream.next_in = source.data();
    stream.avail_in = static_cast<uInt>(source.size());
    stream.next_out = dest.empty() ? &unused : dest.data();
    stream.avail_out = static_cast<uInt>(dest.size());

    const int result = step(&stream, Z_FINISH);
    const char* reason = stream.msg ? stream.msg : zError(result);
    if (result == Z_OK || result == Z_BUF_ERROR)
        reason = "the data is cut short, or the output does not fit its buffer";
    end(&stream);
    if (result != Z_STREAM_END)
        throw Error(fmt::format("zlib: {}", reason));
    return UEZLibError::GZ_OK;
}

} // namespace

UEZLibError UEZLib::zLibUnCompress(Bytes& dest, const Bytes& source) {
    z_stream stream{};
    CheckStarted(inflateInit(&stream));
    return Convert(stream, inflate, inflateEnd, dest, source);
}

UEZLibError UEZLib::zLibCompress(Bytes& dest, const Bytes& source, UEZLibCompressionLevel level) {
    z_stream stream{};
    CheckStarted(deflateInit(&stream, static_cast<int>(level)));
    return Convert(stream, deflate, deflateEnd, dest, source);
}

void UEZLib::CopyStream(const Ref<ByteStream>& input, const Ref<ByteStream>& output) {
    std::array<uint8_t, kCopyChunkBytes> chunk;
    while (const size_t count = input->Read(chunk))
        output->Write(std::span(chunk).first(count));
    output->Flush();
}

} // namespace RUDavado
