/*
 * Compares thread and process ids, equal on the process's first thread.
 */
#include "host/object/MainThread.h"

#include <unistd.h>

namespace Host {

bool IsMainThread() {
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

} // namespace Host
