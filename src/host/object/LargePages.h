#pragma once

#include "host/object/List.h"
#include "host/object/Markers.h"

#include <cstddef>
#include <new>

namespace Host {

/// Memory on large pages of 2 MB, where the system offers them, for the small objects that a frame reads of each of
/// many characters. A frame that reads a few lines of each of a crowd's objects on pages of 4 kB touches more pages
/// than the processor keeps address translations for, and every page then costs a walk of the page tables in every
/// frame; on large pages those objects take a few translations. Blocks are kept until the process ends. Any thread.
///
/// `Take` and `Give` serve pieces in sizes of whole cache lines, up to `kLargestPiece`, from free lists of each size;
/// a larger piece comes from the heap. `TakeSmall` and `GiveSmall` serve records of a few words, several to a line.
/// Under the address checker everything comes from the heap, which it watches.
class UE_NO_HOOK LargePages {
public:
    static constexpr size_t kPageBytes = size_t(2) << 20;
    static constexpr size_t kLargestPiece = size_t(16) << 10;

    /// One whole large page, aligned to its size, never given back.
    static std::byte* TakePage();
    /// At least `bytes`, aligned to a large page and asked of the system on large pages; for blocks that their owner
    /// gives back with `UnmapPages` and the same `bytes`.
    static std::byte* MapPages(size_t bytes);
    static void UnmapPages(void* pages, size_t bytes) noexcept;

    /// At least `bytes`, aligned to a cache line.
    static void* Take(size_t bytes);
    /// `bytes` as given to `Take`.
    static void Give(void* piece, size_t bytes) noexcept;

    static constexpr size_t kSmallUnit = 16;
    static constexpr size_t kLargestSmall = 48;
    /// At least `bytes`, at most `kLargestSmall`, aligned to `kSmallUnit`: for the small records that a frame reads one
    /// of for each of many objects, which on the heap would each lie among the rest of what their object's loading
    /// made.
    static void* TakeSmall(size_t bytes);
    /// `count` such pieces at once, into `pieces`: for one who makes many records in a row.
    static void TakeSmall(size_t bytes, void** pieces, size_t count);
    /// `bytes` as given to `TakeSmall`.
    static void GiveSmall(void* piece, size_t bytes) noexcept;
};

/// For the lists of such objects.
template <class T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) {}

    T* allocate(size_t count) {
        static_assert(alignof(T) <= 64);
        return static_cast<T*>(LargePages::Take(count * sizeof(T)));
    }
    void deallocate(T* items, size_t count) noexcept { LargePages::Give(items, count * sizeof(T)); }

    template <class U>
    bool operator==(const LargePageAllocator<U>&) const {
        return true;
    }
};

/// A list on such pages: for what a frame reads of each of many objects.
template <class T>
using LargePageList = List<T, LargePageAllocator<T>>;

} // namespace Host
