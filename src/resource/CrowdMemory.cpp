/*
 * Both calls reach the same `LastingLineBlocks<CrowdMemory>()`, so a piece returns to where it
 * came from.
 */
#include "resource/CrowdMemory.h"

#include "resource/LineBlocks.h"

namespace RUDavado {

void* CrowdMemory::Take(size_t bytes) {
    return LastingLineBlocks<CrowdMemory>().Take(bytes);
}

void CrowdMemory::Give(void* memory, size_t bytes) {
    LastingLineBlocks<CrowdMemory>().Give(memory, bytes);
}

} // namespace RUDavado
