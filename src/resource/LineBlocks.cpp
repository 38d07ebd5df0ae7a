/*
 * Hands out small pieces in whole cache lines, cut one after another from growing blocks. A
 * returned piece goes on a free list for its number of lines and is reused before new memory is
 * cut. Larger pieces go straight to the heap. Blocks are freed only by the destructor.
 */
#include "resource/LineBlocks.h"

#include "host/object/LargePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace RUDavado {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Gives each piece its own heap allocation, so that the address sanitizer can watch its bounds and
// its lifetime.
#define DAVADO_PLAIN_LINE_MEMORY 1
#endif
#endif
#ifdef DAVADO_PLAIN_LINE_MEMORY
constexpr bool kInBlocks = false;
#else
constexpr bool kInBlocks = true;
#endif

constexpr size_t kLargePageBytes = Host::LargePages::kPageBytes;
constexpr size_t kFirstBlockBytes = 4096;
/// Blocks grow eightfold, so that few of the pieces of a large owner lie on small pages.
constexpr size_t kBlockGrowth = 8;

// Rounds up: one byte more than a line takes two lines, and zero bytes still take one.
size_t LinesOf(size_t bytes) {
    return std::max<size_t>(1, (bytes + LineBlocks::kLineBytes - 1) / LineBlocks::kLineBytes);
}

} // namespace

LineBlocks::~LineBlocks() {
    for (const Block& block : mBlocks)
        FreeWhole(block.memory, block.bytes);
}

void* LineBlocks::AllocateWhole(size_t bytes) {
    if (bytes < kLargePageBytes) {
        void* memory = std::aligned_alloc(kLineBytes, bytes);
        if (!memory)
            throw std::bad_alloc();
        return memory;
    }
    return Host::LargePages::MapPages(bytes);
}

// Must split at the same size as `AllocateWhole`, since each kind of memory has its own way back.
void LineBlocks::FreeWhole(void* memory, size_t bytes) {
    if (!memory)
        return;
    if (bytes < kLargePageBytes)
        std::free(memory);
    else
        Host::LargePages::UnmapPages(memory, bytes);
}

void* LineBlocks::Take(size_t bytes) {
    const size_t lines = LinesOf(bytes);
    if (!kInBlocks || lines > kPooledLines)
        return ::operator new(lines* kLineBytes, std::align_val_t{kLineBytes});
    // A free piece holds the address of the next one in its first bytes, so the lists need no
    // memory of their own.
    if (void* given = mGiven[lines - 1]) {
        mGiven[lines - 1] = *static_cast<void**>(given);
        return given;
    }
    if (static_cast<size_t>(mEnd - mNext) < lines * kLineBytes)
        AddBlock();
    return std::exchange(mNext, mNext + lines * kLineBytes);
}

// The byte count must round to the same number of lines as in `Take`, or the piece lands on the
// wrong list.
void LineBlocks::Give(void* memory, size_t bytes) {
    const size_t lines = LinesOf(bytes);
    if (!kInBlocks || lines > kPooledLines) {
        ::operator delete(memory, std::align_val_t{kLineBytes});
        return;
    }
    *static_cast<void**>(memory) = mGiven[lines - 1];
    mGiven[lines - 1] = memory;
}

// Sizes run 4096, 32768, 262144 and so on, up to one large page.
void LineBlocks::AddBlock() {
    // What is left of the block before is too short for the piece asked for, and is not used.
    const size_t bytes =
        mBlocks.empty() ? kFirstBlockBytes : std::min(mBlocks.back().bytes * kBlockGrowth, kLargePageBytes);
    // Room is made first, so that `push_back` cannot throw and lose the new block.
    mBlocks.reserve(mBlocks.size() + 1);
    char* block = static_cast<char*>(AllocateWhole(bytes));
    mBlocks.push_back({block, bytes});
    mNext = block;
    mEnd = block + bytes;
}

} // namespace RUDavado
