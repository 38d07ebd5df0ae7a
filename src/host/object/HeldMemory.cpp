#include "host/object/HeldMemory.h"

#include "host/object/MainThread.h"

#include <utility>

namespace Host {
namespace {

/// Only the main thread reads or writes it.
int64_t gNoted = 0;

} // namespace

void HeldMemory::NoteAllocated(size_t bytes) {
    if (IsMainThread())
        gNoted += static_cast<int64_t>(bytes);
}

int64_t HeldMemory::Noted() {
    return gNoted;
}

int64_t HeldMemory::Take() {
    return std::exchange(gNoted, 0);
}

} // namespace Host
