#pragma once

#include <cstddef>

namespace RUDavado {

/// The memory of the objects that a frame's walks read for every character: entities and their components, the pools'
/// items, the models' parts and movers and the animators' layer motions. They lie in blocks of their own that soon
/// reach the size of a large page (see `LineBlocks`), so that a crowd's objects share a few address translations
/// where the heap's small pages would need several for each character. Each piece starts on a cache line. Any thread
/// may take and give; the blocks are kept until the process ends.
class CrowdMemory {
public:
    /// Throws when there is no memory.
    static void* Take(size_t bytes);
    /// Takes back what `Take` gave for the same number of bytes.
    static void Give(void* memory, size_t bytes);
};

} // namespace RUDavado
