#include "host/object/HeldMemory.h"

#include "host/object/MainThread.h"
#include "host/object/Object.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define HOST_SANITIZED_ALLOCATOR 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace Host {
namespace {

// Each thread's own counts, read and written by that thread alone. Initial-exec, so that the allocator's fast path
// reaches them without a call.
[[gnu::tls_model("initial-exec")]] constinit thread_local int64_t tHeapBytes = 0;
[[gnu::tls_model("initial-exec")]] constinit thread_local int64_t tAllocations = 0;
/// The most that `tHeapBytes` reached since memory was last given back.
[[gnu::tls_model("initial-exec")]] constinit thread_local int64_t tHighest = 0;

void CountAllocated(size_t bytes) {
    tHeapBytes += static_cast<int64_t>(bytes);
    tHighest = std::max(tHighest, tHeapBytes);
    ++tAllocations;
}

/// Blocks at least this large are not taken off the count of the thread that frees them: they are mostly made by
/// another thread, such as a frame that the network's worker cut and a script's call lets go of, and would hide what
/// the call made. The C library mostly gives them pages of their own (the client fixes its threshold there), which go
/// back to the system as soon as they are freed; but where a heap has free room of their size, such as a worker's heap
/// after a burst, they are cut from it, and that stays resident once they are freed.
constexpr size_t kLargeBlockBytes = 1 << 20;

/// What large blocks that any thread freed add up to since memory was last given back.
std::atomic<int64_t> gLargeFreed = 0;

void CountFreed(size_t bytes) {
    if (bytes < kLargeBlockBytes)
        tHeapBytes -= static_cast<int64_t>(bytes);
    else
        gLargeFreed.fetch_add(static_cast<int64_t>(bytes), std::memory_order_relaxed);
}

// Only the main thread reads or writes these.
int64_t gNoted = 0;
int gScriptCalls = 0;
/// The main thread's heap count where the part of the outermost call not yet counted began.
int64_t gCallMark = 0;

int64_t GrowthInCall() {
    return gScriptCalls > 0 ? std::max<int64_t>(tHeapBytes - gCallMark, 0) : 0;
}

/// Filled while the program starts, before any thread is.
std::vector<const std::type_info*>& FreedWhenCollectedClasses() {
    static std::vector<const std::type_info*> classes;
    return classes;
}

#ifdef HOST_SANITIZED_ALLOCATOR
void SanitizerAllocated(const volatile void*, size_t bytes) {
    CountAllocated(bytes);
}

void SanitizerFreed(const volatile void* memory) {
    CountFreed(__sanitizer_get_allocated_size(const_cast<const void*>(memory)));
}

[[maybe_unused]] const bool kHooked =
    __sanitizer_install_malloc_and_free_hooks(SanitizerAllocated, SanitizerFreed) != 0;
#endif

} // namespace

void HeldMemory::NoteAllocated(size_t bytes) {
    if (IsMainThread())
        gNoted += static_cast<int64_t>(bytes);
}

int64_t HeldMemory::Noted() {
    return gNoted + GrowthInCall();
}

int64_t HeldMemory::Take() {
    const int64_t noted = Noted();
    gNoted = 0;
    gCallMark = tHeapBytes;
    return noted;
}

void HeldMemory::CountFromHere() {
    gCallMark = tHeapBytes;
}

int64_t HeldMemory::ThreadHeapBytes() {
    return tHeapBytes;
}

int64_t HeldMemory::ThreadAllocations() {
    return tAllocations;
}

HeldMemory::ScriptCall::ScriptCall() {
    if (gScriptCalls++ == 0)
        gCallMark = tHeapBytes;
}

HeldMemory::ScriptCall::~ScriptCall() {
    if (gScriptCalls == 1)
        gNoted += GrowthInCall();
    --gScriptCalls;
}

void HeldMemory::GiveBackFreed() {
    if (tHighest - tHeapBytes < kGiveBackAfterBytes &&
        gLargeFreed.load(std::memory_order_relaxed) < kGiveBackAfterBytes)
        return;
    // The allocator gives back only the free end of a heap by itself; what a collection frees among memory still in
    // use would stay resident until something of its size is made again.
    malloc_trim(0);
    tHighest = tHeapBytes;
    gLargeFreed.store(0, std::memory_order_relaxed);
}

bool HeldMemory::FreedWhenCollected(const std::type_info& exactClass) {
    FreedWhenCollectedClasses().push_back(&exactClass);
    return true;
}

bool HeldMemory::IsFreedWhenCollected(const Object& object) {
    const std::type_info& exactClass = typeid(object);
    return std::ranges::any_of(FreedWhenCollectedClasses(),
                               [&](const std::type_info* named) { return *named == exactClass; });
}

} // namespace Host

#ifndef HOST_SANITIZED_ALLOCATOR

// The program's C++ allocator: the C library's, counted. The sanitizers bring allocators of their own, counted through
// their hooks above.

namespace {

void* Allocate(size_t bytes, size_t alignment) {
    bytes = std::max<size_t>(bytes, 1);
    for (;;) {
        void* memory = nullptr;
        if (alignment <= alignof(std::max_align_t))
            memory = std::malloc(bytes);
        else if (posix_memalign(&memory, alignment, bytes) != 0)
            memory = nullptr;
        if (memory) [[likely]] {
            Host::CountAllocated(malloc_usable_size(memory));
            return memory;
        }
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* AllocateOrNull(size_t bytes, size_t alignment) noexcept {
    try {
        return Allocate(bytes, alignment);
    } catch (...) {
        return nullptr;
    }
}

void Free(void* memory) noexcept {
    if (!memory)
        return;
    Host::CountFreed(malloc_usable_size(memory));
    std::free(memory);
}

constexpr size_t kPlain = alignof(std::max_align_t);

} // namespace

void* operator new(size_t bytes) {
    return Allocate(bytes, kPlain);
}
void* operator new[](size_t bytes) {
    return Allocate(bytes, kPlain);
}
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
    return AllocateOrNull(bytes, kPlain);
}
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept {
    return AllocateOrNull(bytes, kPlain);
}
void* operator new(size_t bytes, std::align_val_t alignment) {
    return Allocate(bytes, static_cast<size_t>(alignment));
}
void* operator new[](size_t bytes, std::align_val_t alignment) {
    return Allocate(bytes, static_cast<size_t>(alignment));
}
void* operator new(size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(bytes, static_cast<size_t>(alignment));
}
void* operator new[](size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(bytes, static_cast<size_t>(alignment));
}

void operator delete(void* memory) noexcept {
    Free(memory);
}
void operator delete[](void* memory) noexcept {
    Free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    Free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
    Free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    Free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    Free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    Free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    Free(memory);
}
void operator delete(void* memory, size_t, std::align_val_t) noexcept {
    Free(memory);
}
void operator delete[](void* memory, size_t, std::align_val_t) noexcept {
    Free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(memory);
}

#endif
