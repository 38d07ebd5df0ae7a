#pragma once

// Replaces the allocator of a test program, so that a test can tell whether anything was allocated.
// Only one source of a program may include it.

#include <cstdlib>
#include <new>

namespace Testing {
inline thread_local int gAllocations = 0;
} // namespace Testing

void* operator new(size_t size) {
    ++Testing::gAllocations;
    return std::malloc(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
