#pragma once

#include "net/common/Runnable.h"

namespace VORN::IO {
class Task;
}

namespace VORN::Common {

/// The network library's worker threads, of which the link uses one, and their first-in first-out queue.
/// Usable from any thread. What a task throws is logged and does not end its worker.
class ThreadPool {
public:
    static void AddThread();
    /// Asks one worker to leave after its current task.
    static void RemoveThread();
    /// Drops the waiting tasks and waits until every worker has left, so the caller must hold no lock that a task
    /// takes.
    static void ShutDown();

    static void AddTask(const Ref<Runnable>& task);
    static Ref<IO::Task> GetRunnable();

    static int ThreadCount();
    /// How many tasks were ever queued.
    static int64_t TaskTotal();
    /// The watchdog's clock when the last task was queued.
    static int64_t TimeLastAdd();
};

} // namespace VORN::Common
