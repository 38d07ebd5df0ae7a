// Arbitrary bytes must decode alike whole and cut in two, and must come back when they are compressed first.

#include "net/security/CompressARCFourSecurity.h"
#include "net/security/DecompressARCFourSecurity.h"

using namespace VORN;
using namespace VORN::Common;

namespace {

Bytes Decode(const Bytes& packed, int cut) {
    Security::DecompressARCFourSecurity::Decompress decompress;
    Octets head(packed, 0, cut);
    Octets tail(packed, cut, packed.Count() - cut);
    decompress.Update(head);
    return head.Append(decompress.Update(tail).View()).get_bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes input(data, data + size);
    Octets packed(input);
    Security::CompressARCFourSecurity::Compress().Final(packed);
    if (Decode(input, 0) != Decode(input, input.Count() / 2) || Decode(packed.get_bytes(), 0) != input)
        std::abort();
    return 0;
}
