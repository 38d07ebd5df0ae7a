// Reads arbitrary bytes in both byte orders, as values whose kinds the bytes choose themselves.

#include "net/common/OctetsStream.h"
#include "net/common/OctetsStreamLE.h"

using namespace VORN;
using namespace VORN::Common;

namespace {

void ReadAll(const Ref<MarshalStream>& stream) {
    try {
        for (int steps = 0; steps < 1000; ++steps) {
            switch (stream->unmarshal_byte() % 7) {
            case 0: stream->unmarshal_long(); break;
            case 1: stream->unmarshal_string_double(); break;
            case 2: stream->unmarshal_string_single(); break;
            case 3: stream->unmarshal_OctetsStream()->uncompact_int32(); break;
            case 4: stream->set_position(stream->unmarshal_int()); break;
            case 5: stream->marshal_ulong(stream->unmarshal_double()); break;
            default: stream->erase(0, stream->unmarshal_sbyte()); break;
            }
            stream->Commit();
        }
    } catch (const MarshalException&) {
        // The bytes ran out.
    } catch (const Error&) {
        // Malformed data may be refused.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Octets octets(Bytes(data, data + size));
    ReadAll(octets.to_OctetsStream());
    ReadAll(octets.to_OctetsStreamLE());
    return 0;
}
