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

    static int64_t Limit();
    /// Takes effect for the next frame. Less than one frame's worth closes every session at its next frame.
    static void Limit(int64_t bytes);
    static int64_t Waiting();

    /// Charges the frame's storage and bookkeeping to the count until the frame lets go of its charge. False, with
    /// nothing charged, when that would pass the limit.
    static bool Charge(VORN::Common::OctetsStream& frame);
};

} // namespace RUDavado
