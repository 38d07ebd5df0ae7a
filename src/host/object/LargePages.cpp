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

Pieces& AllPieces() {
    // Never destroyed: pieces may outlive static destruction.
    static auto* const pieces = new Pieces;
    return *pieces;
}

size_t LinesOf(size_t bytes) {
    return (std::max<size_t>(bytes, 1) + kLine - 1) / kLine;
}

} // namespace

std::byte* LargePages::TakePage() {
#ifdef __linux__
    // Twice the size, so that a whole aligned page lies within; the rest goes back.
    void* mapped = mmap(nullptr, 2 * kPageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto* const begin = static_cast<std::byte*>(mapped);
    auto* const page = begin + (kPageBytes - reinterpret_cast<uintptr_t>(begin) % kPageBytes) % kPageBytes;
    auto* const end = begin + 2 * kPageBytes;
    if (page > begin)
        munmap(begin, static_cast<size_t>(page - begin));
    if (page + kPageBytes < end)
        munmap(page + kPageBytes, static_cast<size_t>(end - (page + kPageBytes)));
    // Without large pages the memory is as good as the heap's.
    madvise(page, kPageBytes, MADV_HUGEPAGE);
    return page;
#else
    return static_cast<std::byte*>(::operator new(kPageBytes, std::align_val_t(kPageBytes)));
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

} // namespace Host
