// Any bytes either read as an HTTP response whose body is as long as declared, or are refused with an error.

#include "update/http/HttpResponseReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> unread(data, size);
    HttpProc::HttpResponseReader reader([&](std::span<uint8_t> into) {
        const size_t count = std::min({into.size(), unread.size(), size % 13 + 1});
        std::copy_n(unread.begin(), count, into.begin());
        unread = unread.subspan(count);
        return count;
    });
    try {
        reader.ReadHeader();
        int64_t length = 0;
        uint8_t buffer[7];
        while (const size_t count = reader.ReadBody(buffer))
            length += static_cast<int64_t>(count);
        if (reader.DeclaredLength() >= 0 && length != reader.DeclaredLength())
            __builtin_trap();
    } catch (const Host::Error&) {
    }
    return 0;
}
