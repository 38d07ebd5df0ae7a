#pragma once

#include "net/common/OctetsStream.h"

namespace RUDavado {

/// Counts the memory of the received frames that wait for the main thread, in every session, from the moment a frame
/// is cut until the scripts have handled it or it is dropped. It bounds what a peer can make the client hold while the
/// game is busy or slow. Usable from any thread.
class ReceivedBytes {
public:
    /// What a frame costs besides its storage: its stream, its task and its queue record.
    static constexpr int64_t kBookkeepingBytes = 256;
    static constexpr int64_t kDefaultLimit = int64_t{64} << 20;
    /// After this much has been handled, and little waits, the allocator hands the freed pages back to the system.
    static constexpr int64_t kTrimAfterBytes = int64_t{16} << 20;
    static constexpr int64_t kTrimBelowBytes = int64_t{1} << 20;
    /// Blocks at least this large get pages of their own, which go back to the system as soon as they are freed.
    static constexpr int kOwnPagesBytes = 1 << 20;
    /// A heap whose free end grows past this gives it back at once.
    static constexpr int kHeapTrimBytes = 128 << 10;

    static int64_t Limit();
    /// Takes effect for the next frame. Less than one frame's worth closes every session at its next frame.
    static void Limit(int64_t bytes);
    static int64_t Waiting();

    /// Charges the frame's storage and bookkeeping to the count until the frame lets go of its charge. False, with
    /// nothing charged, when that would pass the limit.
    static bool Charge(VORN::Common::OctetsStream& frame);
    /// Once a burst has been handled, gives the memory that it took back to the system, which the allocator would
    /// otherwise keep for the process. Main thread, once a frame.
    static void TrimAfterBurst();
    /// Makes the allocator keep to fixed thresholds for the rest of the process. Left to itself, it raises them each
    /// time a large block of pages of its own is freed, up to 32 MiB for such a block and 64 MiB for the free end of a
    /// heap. A worker thread's heap holds at most 64 MiB and gives its free end back only past that threshold, and
    /// `TrimAfterBurst` never reaches it, so the frames of a burst that the worker cut would stay resident for good.
    /// Called when the link starts its worker.
    static void KeepFreedPagesReturnable();
};

} // namespace RUDavado
