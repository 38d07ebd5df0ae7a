// MPPC decompression of English text, against zlib's inflate of the same text.

#include "benchmarks/Ratio.h"
#include "files/RUDavadoFileUtil.h"
#include "net/security/CompressARCFourSecurity.h"
#include "net/security/DecompressARCFourSecurity.h"

#include <zlib.h>

using namespace VORN;
using namespace VORN::Common;

namespace {

/// 35 KB of prose that every Debian system has.
Bytes EnglishText() {
    return RUDavadoFileUtil::ReadAllBytes("/usr/share/common-licenses/GPL-3");
}

void DecodeMppc(benchmark::State& state) {
    Octets packed(EnglishText());
    // Packs the text in place before timing starts, so only decoding is measured.
    Security::CompressARCFourSecurity::Compress().Final(packed);
    Octets data;
    for (auto _ : state) {
        // A fresh decompressor for each iteration, because MPPC refers back to earlier output and
        // every pass decodes the same stream from its start.
        Security::DecompressARCFourSecurity::Decompress decompress;
        benchmark::DoNotOptimize(decompress.Update(data.replace(packed)).get_size());
    }
}

void Inflate(benchmark::State& state) {
    Bytes text = EnglishText();
    Bytes packed(compressBound(text.size()));
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, text.data(), text.size());
    for (auto _ : state) {
        // Holds the buffer's capacity going in and the unpacked length coming out, so it is set
        // anew each time. The output overwrites text with the same bytes.
        uLongf size = text.size();
        benchmark::DoNotOptimize(uncompress(text.data(), &size, packed.data(), packedSize));
    }
}

const Bench::Ratio ratio("net-decode", DecodeMppc, Inflate);

} // namespace
