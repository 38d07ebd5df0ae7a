#pragma once

namespace Host {

/// The C library allocator's thresholds for the whole process, which the client fixes at its start. Left to itself,
/// the allocator raises them each time a large block of pages of its own is freed, up to 32 MiB for such a block and
/// 64 MiB for the free end of a heap. A worker thread's heap holds at most 64 MiB and then gives its free end back only
/// past that, so the large buffers of a burst that a worker made, such as received frames, would stay resident for
/// good. Any thread; once is enough.
class HeapThresholds {
public:
    /// Blocks at least this large get pages of their own, which go back to the system as soon as they are freed.
    static constexpr int kOwnPagesBytes = 1 << 20;
    /// A heap whose free end grows past this gives it back at once.
    static constexpr int kHeapTrimBytes = 128 << 10;

    static void Fix();
};

} // namespace Host
