/*
 * Sets both thresholds through mallopt, which also ends glibc's own adjusting of them.
 */
#include "host/system/HeapThresholds.h"

#include <malloc.h>

namespace Host {

void HeapThresholds::Fix() {
    mallopt(M_MMAP_THRESHOLD, kOwnPagesBytes);
    mallopt(M_TRIM_THRESHOLD, kHeapTrimBytes);
}

} // namespace Host
