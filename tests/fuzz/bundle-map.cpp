// Any bytes either read as a bundle map or are refused, leaving the map empty.

#include "resource/bundle/UEBundleInfoMap.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const bool binary : {true, false}) {
        const auto map = Host::New<RUDavado::UEBundleInfoMap>();
        if (!map->LoadFromBytes(Host::Bytes(data, data + size), binary) && map->GetCount() > 0)
            std::abort();
    }
    return 0;
}
