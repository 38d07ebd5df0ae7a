// Any text either parses as a shader file or is refused with an error.

#include "host/object/Error.h"
#include "host/render/ShaderFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Host::ShaderFile::Parse({reinterpret_cast<const char*>(data), size}, "fuzz.shader");
    } catch (const Host::Error&) {
    }
    return 0;
}
