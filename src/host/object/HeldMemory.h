#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace Host {

class Object;

/// Counts, for the script collector, what the main thread's heap grows by while scripts run. The collector sees only
/// the small boxes through which scripts hold engine objects, so boxes that a script drops would keep all they hold
/// until it happens to collect them; the script host steps it by what is counted here.
///
/// Every C++ allocation of the process is counted on the thread that makes or frees it (this library's `operator
/// new` and `operator delete`, or the sanitizers' allocation hooks), by the size that the C library gave; the freeing
/// of a block of a mebibyte or more is not taken off, since such a block was mostly made by another thread. What counts
/// for the collector is by where memory is allocated, not by who holds it: the growth of the main thread's heap during
/// each outermost call into scripts, whatever object holds the memory afterwards and whether a script does, plus what
/// is noted by hand for memory beyond the C++ heap, such as a texture's on the device. Memory that C libraries take
/// with `malloc` is not seen. Any thread may note, but only the main thread's notes count, since only it runs scripts.
class HeldMemory {
public:
    /// Memory beyond the C++ heap that the calling thread took for an object that scripts may hold.
    static void NoteAllocated(size_t bytes);
    /// What the main thread's heap grew by within calls into scripts, and what was noted, since the last `Take`.
    /// Main thread.
    static int64_t Noted();
    /// As `Noted`, and starts the count again.
    static int64_t Take();
    /// Counts the heap's growth from here on, so that what a step of the collector just freed within a call does not
    /// offset what the call makes next.
    static void CountFromHere();

    /// What the calling thread allocated through the C++ heap, less what it freed there of blocks under a mebibyte;
    /// negative where it freed more than it allocated.
    static int64_t ThreadHeapBytes();
    /// How many allocations the calling thread made through the C++ heap.
    static int64_t ThreadAllocations();

    /// Marks a call into scripts on the main thread; while the outermost one lasts, the heap's growth counts.
    class ScriptCall {
    public:
        ScriptCall();
        ~ScriptCall();
        ScriptCall(const ScriptCall&) = delete;
        ScriptCall& operator=(const ScriptCall&) = delete;
    };

    /// Hands the free memory of the process's heaps back to the system once the main thread freed this much more than
    /// it allocated since the last time, or blocks of a mebibyte or more freed by any thread add up to this much, so
    /// that what a collection or the end of a frame freed does not stay resident. Asked after each outermost call into
    /// scripts and at the end of each frame. Main thread.
    static constexpr int64_t kGiveBackAfterBytes = 32 << 20;
    static void GiveBackFreed();

    /// Names a class whose objects hold nothing but memory, so that the script collector may free one at once, where
    /// anything else waits for the end of the script's call. Not its subclasses. Made before the first script runs.
    static bool FreedWhenCollected(const std::type_info& exactClass);
    static bool IsFreedWhenCollected(const Object& object);
};

} // namespace Host
