#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace Host {

class Object;

/// Counts the memory that the main thread allocates beside the script heap for what a script may hold through a small
/// box, such as the storage of a byte buffer. The script collector sees only the box, so boxes that a script drops
/// would keep all they hold until it happens to collect them; the script host steps the collector by what is counted
/// here. Any thread may note, but only the main thread's allocations count, since only it runs scripts.
class HeldMemory {
public:
    static void NoteAllocated(size_t bytes);
    /// What the main thread allocated since the last `Take`. Main thread.
    static int64_t Noted();
    /// As `Noted`, and starts the count again.
    static int64_t Take();

    /// Names a class whose objects hold nothing but memory, so that the script collector may free one at once, where
    /// anything else waits for the end of the script's call. Not its subclasses. Made before the first script runs.
    static bool FreedWhenCollected(const std::type_info& exactClass);
    static bool IsFreedWhenCollected(const Object& object);
};

} // namespace Host
