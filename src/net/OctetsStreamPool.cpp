/*
 * Lends streams from buckets keyed by capacity and takes their storage back for reuse. `Get`
 * rounds the needed size up to a power of two and opens that bucket, and `Release` finds the
 * bucket again by the storage's length. `idleBytes` follows what waits in the buckets and limits
 * it, so it must change together with them under `bucketsMutex`.
 */
#include "net/OctetsStreamPool.h"

#include "core/UELogMan.h"
#include "core/containers/ObjectPool.h"
#include "host/object/FrameLoop.h"

namespace RUDavado {
namespace {

using VORN::Common::Octets;
using VORN::Common::OctetsStream;

std::mutex bucketsMutex;
std::map<int, ObjectPool<OctetsStream>> msPoolDict;
/// The storage waiting in all buckets.
int64_t idleBytes = 0;

const FrameHook dropBuckets(FramePhase::Shutdown, [] {
    const std::lock_guard lock(bucketsMutex);
    msPoolDict.clear();
    idleBytes = 0;
});

int CompactLength(uint32_t value) {
    // The limits are exclusive: 0x3F takes 1 byte, 0x40 takes 2, 0x4000 takes 4 and 0x20000000
    // takes 5.
    if (value < 0x4000)
        return value < 0x40 ? 1 : 2;
    return value < 0x2000'0000 ? 4 : 5;
}

/// False when there is no bucket of that capacity. Storage beyond the pool's limit is freed.
bool ReturnToBucket(const Ref<SharedBytes>& storage) {
    const std::lock_guard lock(bucketsMutex);
    const auto bucket = msPoolDict.find(storage->Length());
    if (bucket == msPoolDict.end())
        return false;
    // Over the limit the storage is simply not kept. The answer is still true, as false is
    // reserved for an unknown capacity.
    if (idleBytes + storage->Length() <= OctetsStreamPool::kMostIdleBytes) {
        idleBytes += storage->Length();
        // A new stream carries the storage, so whoever still holds the released one does not share
        // it with the next user.
        bucket->second.Release(New<OctetsStream>(storage));
    }
    return true;
}

} // namespace

Ref<OctetsStream> OctetsStreamPool::Get(uint32_t type, const Octets& payload) {
    const int capacity = GetOctetsStreamLength(type, payload);
    const std::lock_guard lock(bucketsMutex);
    ObjectPool<OctetsStream>& bucket = msPoolDict[capacity];
    // Must be read before `Get` takes a stream out, because only storage that was waiting has been
    // counted in `idleBytes`.
    const bool reused = bucket.Size() > 0;
    const Ref<OctetsStream> stream = bucket.Get();
    if (reused)
        idleBytes -= stream->get_capacity();
    stream->isFromPool = true;
    return stream;
}

int OctetsStreamPool::GetOctetsStreamLength(uint32_t type, const Octets& payload) {
    // A payload of 300 bytes under type 100 gives 2 + 300 = 302, and so 512, unless `DEFAULT_SIZE`
    // is larger than that.
    const int length = std::max(CompactLength(type) + payload.get_size(), Octets::DEFAULT_SIZE);
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(length)));
}

void OctetsStreamPool::Release(const Ref<OctetsStream>& stream) {
    // Clearing the flag in the same step makes a second release of the stream do nothing.
    if (!stream || !std::exchange(stream->isFromPool, false))
        return;
    // Taken before the reset, so that a reference count of 1 below means this variable is the only
    // holder.
    const Ref<SharedBytes> storage = stream->get_buffer();
    stream->reset(true);
    stream->waitingCharge.reset();

    // Storage that a script still holds, through `get_buffer` or an address, stays the script's.
    if (storage && storage->ReferenceCount() == 1 && !ReturnToBucket(storage))
        Log::Error(fmt::format("not create from pool, count = {}", storage->Length()));
}

int64_t OctetsStreamPool::IdleBytes() {
    const std::lock_guard lock(bucketsMutex);
    return idleBytes;
}

int OctetsStreamPool::IdleCount() {
    const std::lock_guard lock(bucketsMutex);
    int count = 0;
    for (const auto& [capacity, pool] : msPoolDict)
        count += pool.Size();
    return count;
}

void OctetsStreamPool::Dump() {
    std::string lines;
    int64_t totalBytes = 0;
    {
        // The lock covers only the counting, and the log is written after it is released.
        const std::lock_guard lock(bucketsMutex);
        for (const auto& [capacity, pool] : msPoolDict) {
            lines += fmt::format("size:{0}\tcount:{1} \n", capacity, pool.Size());
            totalBytes += int64_t{capacity} * pool.Size();
        }
    }
    UELogMan::LogError(
        fmt::format("----------OctetsStreamPoolInfo----------\n{}\n PoolMemorySize : {}kb", lines, totalBytes / 1024));
}

} // namespace RUDavado
