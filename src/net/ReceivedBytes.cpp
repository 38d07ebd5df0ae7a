/*
 * Keeps one count for the whole process and refuses a frame that would take it past the limit.
 */
#include "net/ReceivedBytes.h"

#include <atomic>

namespace RUDavado {
namespace {

std::atomic<int64_t> limit = ReceivedBytes::kDefaultLimit;
std::atomic<int64_t> waiting = 0;

} // namespace

int64_t ReceivedBytes::Limit() {
    return limit;
}

void ReceivedBytes::Limit(int64_t bytes) {
    limit = bytes;
}

int64_t ReceivedBytes::Waiting() {
    return waiting;
}

bool ReceivedBytes::Charge(VORN::Common::OctetsStream& frame) {
    const int64_t bytes = frame.get_capacity() + kBookkeepingBytes;
    // A failed exchange reloads the count, so the limit is tested afresh.
    for (int64_t before = waiting; before + bytes <= limit;) {
        if (waiting.compare_exchange_weak(before, before + bytes)) {
            // The deleter runs although the pointer is null, once the last copy is gone.
            frame.waitingCharge = std::shared_ptr<void>(nullptr, [bytes](void*) { waiting -= bytes; });
            return true;
        }
    }
    return false;
}

} // namespace RUDavado
