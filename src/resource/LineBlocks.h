#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace RUDavado {

/// Memory in whole cache lines for the loaded assets' tables and records, carved from blocks of its own. Among tens of
/// thousands of loaded assets, those in use lie far apart; blocks that soon reach the size of a large page let them
/// share a few address translations where the heap's small pages would need one each. Each size has its own list of
/// memory given back; blocks go with their owner. Under the address checker every piece comes from the heap, so that it
/// can watch them. Not thread-safe: its owner guards it.
class LineBlocks {
public:
    static constexpr size_t kLineBytes = 64;

    LineBlocks() = default;
    LineBlocks(const LineBlocks&) = delete;
    LineBlocks& operator=(const LineBlocks&) = delete;
    ~LineBlocks();

    /// Starts a line. Throws when there is no memory.
    void* Take(size_t bytes);
    /// Takes back what `Take` gave for the same number of bytes.
    void Give(void* memory, size_t bytes);

    /// Memory of `bytes`, a multiple of a line, on whole lines, and on large pages from their size on. Large pieces
    /// come straight from the system and go straight back, so that the heap never holds memory asked for large pages.
    static void* AllocateWhole(size_t bytes);
    /// Gives back what `AllocateWhole` gave for the same number of bytes.
    static void FreeWhole(void* memory, size_t bytes);

private:
    /// Longer pieces, such as entries with names of more than some 450 bytes, are rare and come from the heap.
    static constexpr size_t kPooledLines = 8;

    void AddBlock();

    struct Block {
        void* memory;
        size_t bytes;
    };

    std::vector<Block> mBlocks;
    char* mNext = nullptr;
    char* mEnd = nullptr;
    std::array<void*, kPooledLines> mGiven{};
};

/// `LineBlocks` that any thread may take from and give to.
class SharedLineBlocks {
public:
    void* Take(size_t bytes) {
        const std::lock_guard lock(mMutex);
        return mBlocks.Take(bytes);
    }
    void Give(void* memory, size_t bytes) {
        const std::lock_guard lock(mMutex);
        mBlocks.Give(memory, bytes);
    }

private:
    std::mutex mMutex;
    LineBlocks mBlocks;
};

/// The blocks of one kind of object, `Kind`, kept until the process ends, since such objects may outlive static
/// destruction.
template <class Kind>
SharedLineBlocks& LastingLineBlocks() {
    static auto* const blocks = new SharedLineBlocks;
    return *blocks;
}

} // namespace RUDavado
