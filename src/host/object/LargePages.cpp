#include "host/object/LargePages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace Host {
namespace {

// The address checker watches pieces only where they come from the heap itself.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DAVADO_PLAIN_PIECES 1
#endif
#endif
#ifdef DAVADO_PLAIN_PIECES
constexpr bool kPiecesOnLargePages = false;
#else
constexpr bool kPiecesOnLargePages = true;
#endif

constexpr size_t kLine = 64;

/// Pieces of whole units, up to `kLargest`, cut one after another from blocks of `kBlockBytes` that `takeBlock` gives;
/// for each size in units, a list of the pieces given back. Larger pieces, and all under the address checker, come
/// from the heap.
template <size_t kUnit, size_t kLargest, size_t kBlockBytes>
class Pieces {
public:
    explicit Pieces(std::byte* (*takeBlock)()) : mTakeBlock(takeBlock) {}

    void* Take(size_t bytes) {
        if (!kPiecesOnLargePages || bytes > kLargest)
            return ::operator new(bytes, std::align_val_t(kUnit));
        const std::lock_guard lock(mMutex);
        return TakeLocked(UnitsOf(bytes));
    }

    /// The same as `count` takes, for one lock: each lock waits for every write before it.
    void TakeMany(size_t bytes, void** pieces, size_t count) {
        if (!kPiecesOnLargePages || bytes > kLargest) {
            for (size_t index = 0; index < count; ++index)
                pieces[index] = Take(bytes);
            return;
        }
        const size_t units = UnitsOf(bytes);
        const std::lock_guard lock(mMutex);
        for (size_t index = 0; index < count; ++index)
            pieces[index] = TakeLocked(units);
    }

    void Give(void* piece, size_t bytes) {
        if (!piece)
            return;
        if (!kPiecesOnLargePages || bytes > kLargest) {
            ::operator delete(piece, std::align_val_t(kUnit));
            return;
        }
        const std::lock_guard lock(mMutex);
        void*& free = mFree[UnitsOf(bytes) - 1];
        *static_cast<void**>(piece) = free;
        free = piece;
    }

private:
    void* TakeLocked(size_t units) {
        void*& free = mFree[units - 1];
        if (free) {
            void* piece = free;
            free = *static_cast<void**>(piece);
            return piece;
        }
        const size_t cut = units * kUnit;
        if (mLeft < cut) {
            mNext = mTakeBlock();
            mLeft = kBlockBytes;
        }
        void* piece = mNext;
        mNext += cut;
        mLeft -= cut;
        return piece;
    }

    static size_t UnitsOf(size_t bytes) { return (std::max<size_t>(bytes, 1) + kUnit - 1) / kUnit; }

    static_assert(kLargest % kUnit == 0 && kUnit >= sizeof(void*) && kBlockBytes % kUnit == 0);

    std::byte* (*const mTakeBlock)();
    std::mutex mMutex;
    std::array<void*, kLargest / kUnit> mFree = {};
    std::byte* mNext = nullptr;
    size_t mLeft = 0;
};

/// Pieces in whole lines, from whole large pages.
using LinePieces = Pieces<kLine, LargePages::kLargestPiece, LargePages::kPageBytes>;
/// Records of a few words, from the largest of those pieces.
using SmallPieces = Pieces<LargePages::kSmallUnit, LargePages::kLargestSmall, LargePages::kLargestPiece>;

LinePieces& AllPieces() {
    // Never destroyed: pieces may outlive static destruction.
    static auto* const pieces = new LinePieces(&LargePages::TakePage);
    return *pieces;
}

SmallPieces& AllSmallPieces() {
    static auto* const pieces =
        new SmallPieces([] { return static_cast<std::byte*>(LargePages::Take(LargePages::kLargestPiece)); });
    return *pieces;
}

} // namespace

std::byte* LargePages::TakePage() {
    return MapPages(kPageBytes);
}

std::byte* LargePages::MapPages(size_t bytes) {
#ifdef __linux__
    // A large page more, so that the aligned part lies within; the rest goes back.
    const size_t mapped = bytes + kPageBytes;
    void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    auto* const begin = static_cast<std::byte*>(memory);
    auto* const pages = begin + (kPageBytes - reinterpret_cast<uintptr_t>(begin) % kPageBytes) % kPageBytes;
    auto* const end = begin + mapped;
    if (pages > begin)
        munmap(begin, static_cast<size_t>(pages - begin));
    if (pages + bytes < end)
        munmap(pages + bytes, static_cast<size_t>(end - (pages + bytes)));
    // Without large pages the memory is as good as the heap's.
    madvise(pages, bytes, MADV_HUGEPAGE);
    return pages;
#else
    return static_cast<std::byte*>(::operator new(bytes, std::align_val_t(kPageBytes)));
#endif
}

void LargePages::UnmapPages(void* pages, size_t bytes) noexcept {
    if (!pages)
        return;
#ifdef __linux__
    munmap(pages, bytes);
#else
    ::operator delete(pages, std::align_val_t(kPageBytes));
#endif
}

void* LargePages::Take(size_t bytes) {
    return AllPieces().Take(bytes);
}

void LargePages::Give(void* piece, size_t bytes) noexcept {
    AllPieces().Give(piece, bytes);
}

void* LargePages::TakeSmall(size_t bytes) {
    return AllSmallPieces().Take(bytes);
}

void LargePages::TakeSmall(size_t bytes, void** pieces, size_t count) {
    AllSmallPieces().TakeMany(bytes, pieces, count);
}

void LargePages::GiveSmall(void* piece, size_t bytes) noexcept {
    AllSmallPieces().Give(piece, bytes);
}

} // namespace Host
