#pragma once

#include "net/common/OctetsStream.h"

namespace RUDavado {

/// Reuses the storage of frames in flight, in buckets by capacity, up to `kMostIdleBytes` in all: what a burst leaves
/// beyond that is freed. Usable from any thread.
class OctetsStreamPool {
public:
    using OctetsStream = VORN::Common::OctetsStream;

    static constexpr int64_t kMostIdleBytes = 4 << 20;

    /// An empty stream for a frame of that type and payload.
    static Ref<OctetsStream> Get(uint32_t type, const VORN::Common::Octets& payload);
    /// The frame's bucket. It leaves out the size prefix, so a frame may outgrow it.
    static int GetOctetsStreamLength(uint32_t type, const VORN::Common::Octets& payload);
    /// Takes the storage of a stream that came from `Get`. The stream itself is left empty and is never handed out
    /// again, so whoever keeps it, such as a script, cannot touch a later frame.
    static void Release(const Ref<OctetsStream>& stream);
    /// The streams waiting to be reused, in every bucket, for leak checks: there are as many as the largest burst left,
    /// up to the pool's limit.
    static int IdleCount();
    static int64_t IdleBytes();
    /// Logs the buckets.
    static void Dump();
};

} // namespace RUDavado
