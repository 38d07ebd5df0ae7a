#include "resource/CrowdMemory.h"

#include "resource/LineBlocks.h"

#include <mutex>

namespace RUDavado {
namespace {

struct Blocks {
    std::mutex mutex;
    LineBlocks lines;
};

Blocks& Memory() {
    // Never destroyed: pooled entities may outlive static destruction.
    static auto* const memory = new Blocks;
    return *memory;
}

} // namespace

void* CrowdMemory::Take(size_t bytes) {
    Blocks& memory = Memory();
    const std::lock_guard lock(memory.mutex);
    return memory.lines.Take(bytes);
}

void CrowdMemory::Give(void* memory, size_t bytes) {
    Blocks& blocks = Memory();
    const std::lock_guard lock(blocks.mutex);
    blocks.lines.Give(memory, bytes);
}

} // namespace RUDavado
