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
constexpr size_t kSizes = LargePages::kLargestPiece / kLine;

/// For each size in lines, the pieces given back, and the rest of the page that new pieces are cut from.
class Pieces {
public:
    void* Take(size_t lines) {
        const std::lock_guard lock(mMutex);
        void*& free = mFree[lines - 1];
        if (free) {
            void* piece = free;
            free = *static_cast<void**>(piece);
            return piece;
        }
        const size_t bytes = lines * kLine;
        if (mLeft < bytes) {
            mNext = LargePages::TakePage();
            mLeft = LargePages::kPageBytes;
        }
        void* piece = mNext;
        mNext += bytes;
        mLeft -= bytes;
        return piece;
    }

    void Give(void* piece, size_t lines) {
        const std::lock_guard lock(mMutex);
        void*& free = mFree[lines - 1];
        *static_cast<void**>(piece) = free;
        free = piece;
    }

private:
    std::mutex mMutex;
    std::array<void*, kSizes> mFree = {};
    std::byte* mNext = nullptr;
    size_t mLeft = 0;
};

/// Records of a few units, cut from whole pieces of `kLargestPiece`; a free list for each size in units.
class SmallPieces {
public:
    void* Take(size_t units) {
        const std::lock_guard lock(mMutex);
        void*& free = mFree[units - 1];
        if (free) {
            void* piece = free;
            free = *static_cast<void**>(piece);
            return piece;
        }
        const size_t bytes = units * LargePages::kSmallUnit;
        if (mLeft < bytes) {
            mNext = static_cast<std::byte*>(LargePages::Take(LargePages::kLargestPiece));
            mLeft = LargePages::kLargestPiece;
        }
        void* piece = mNext;
        mNext += bytes;
        mLeft -= bytes;
        return piece;
    }

    void Give(void* piece, size_t units) {
        const std::lock_guard lock(mMutex);
        void*& free = mFree[units - 1];
        *static_cast<void**>(piece) = free;
        free = piece;
    }

private:
    std::mutex mMutex;
    std::array<void*, LargePages::kLargestSmall / LargePages::kSmallUnit> mFree = {};
    std::byte* mNext = nullptr;
    size_t mLeft = 0;
};

SmallPieces& AllSmallPieces() {
    // Never destroyed, as below.
    static auto* const pieces = new SmallPieces;
    return *pieces;
}

size_t UnitsOf(size_t bytes) {
    return (std::max<size_t>(bytes, 1) + LargePages::kSmallUnit - 1) / LargePages::kSmallUnit;
}

Pieces& AllPieces() {
    // Never destroyed: pieces may outlive static destruction.
    static auto* const pieces = new Pieces;
    return *pieces;
}

size_t LinesOf(size_t bytes) {
    return (std::max<size_t>(bytes, 1) + kLine - 1) / kLine;
}

} // namespace

static_assert(LargePages::kLargestSmall % LargePages::kSmallUnit == 0 && LargePages::kSmallUnit >= sizeof(void*));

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
    if (!kPiecesOnLargePages || bytes > kLargestPiece)
        return ::operator new(bytes, std::align_val_t(kLine));
    return AllPieces().Take(LinesOf(bytes));
}

void LargePages::Give(void* piece, size_t bytes) noexcept {
    if (!piece)
        return;
    if (!kPiecesOnLargePages || bytes > kLargestPiece)
        ::operator delete(piece, std::align_val_t(kLine));
    else
        AllPieces().Give(piece, LinesOf(bytes));
}

void* LargePages::TakeSmall(size_t bytes) {
    if (!kPiecesOnLargePages || bytes > kLargestSmall)
        return ::operator new(bytes, std::align_val_t(kSmallUnit));
    return AllSmallPieces().Take(UnitsOf(bytes));
}

void LargePages::GiveSmall(void* piece, size_t bytes) noexcept {
    if (!piece)
        return;
    if (!kPiecesOnLargePages || bytes > kLargestSmall)
        ::operator delete(piece, std::align_val_t(kSmallUnit));
    else
        AllSmallPieces().Give(piece, UnitsOf(bytes));
}

} // namespace Host
