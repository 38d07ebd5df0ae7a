#pragma once

#include "host/object/HeldMemory.h"

namespace Testing {

/// How many allocations the calling thread has made through the C++ heap.
inline int64_t Allocations() {
    return Host::HeldMemory::ThreadAllocations();
}

} // namespace Testing
