#pragma once

#include "core/Prelude.h"

namespace Host {
class ByteStream;
}

namespace RUDavado {

enum class UEZLibError : int32_t {
    GZ_OK = 0,
    GZ_STREAM_END = 1,
    GZ_NEED_DICT = 2,
    GZ_ERRNO = -1,
    GZ_STREAM_ERROR = -2,
    GZ_DATA_ERROR = -3,
    GZ_MEM_ERROR = -4,
    GZ_BUF_ERROR = -5,
    GZ_VERSION_ERROR = -6,
};

enum class UEZLibCompressionLevel : int32_t {
    GZ_NO_COMPRESSION = 0,
    GZ_BEST_SPEED = 1,
    GZ_BEST_COMPRESSION = 9,
    GZ_DEFAULT_COMPRESSION = -1,
};

/// Deflates and inflates zlib streams into an array that the caller has sized. Usable from any thread.
/// The array never changes its length, and what lies beyond the output keeps its contents. Damaged or cut input, and
/// output that does not fit, throw: the only result is `GZ_OK`.
class UEZLib {
public:
    static UEZLibError zLibUnCompress(Bytes& dest, const Bytes& source);
    /// `level` is 0 to 9, or -1 for the default.
    static UEZLibError zLibCompress(Bytes& dest, const Bytes& source,
                                    UEZLibCompressionLevel level = UEZLibCompressionLevel::GZ_DEFAULT_COMPRESSION);
    /// Copies the rest of `input`, then flushes `output`.
    static void CopyStream(const Ref<ByteStream>& input, const Ref<ByteStream>& output);
};

} // namespace RUDavado
