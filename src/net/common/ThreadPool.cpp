/*
 * Runs queued tasks on worker threads that sleep until there is a task or a request to leave. The
 * queue, the threads and the counters live in one `pool` under one mutex, which is not held while
 * a task runs. `AddTask` feeds `WaitForTask`, from which `Work` takes its next task. `ShutDown`
 * and the end of the program both go through `StopWorkers`.
 */
#include "net/common/ThreadPool.h"

#include "core/UELogMan.h"
#include "net/common/NetLog.h"
#include "net/common/WatchDog.h"
#include "net/io/Task.h"

namespace VORN::Common {
namespace {

struct PoolState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Ref<Runnable>> tasks;
    std::vector<std::thread> threads;
    int count = 0;
    // Requests to leave that no worker has taken yet. It does not exceed `count`, and both drop
    // together when a worker takes one.
    int remove_count = 0;
    int64_t task_total = 0;
    int64_t time_lastadd = 0;
};

PoolState pool;

/// Null tells the worker to leave.
Ref<Runnable> WaitForTask() {
    std::unique_lock lock(pool.mutex);
    pool.changed.wait(lock, [] { return pool.remove_count > 0 || !pool.tasks.empty(); });
    // Tested before the queue, so a worker that is to leave does so even while tasks wait.
    if (pool.remove_count > 0) {
        --pool.remove_count;
        --pool.count;
        return nullptr;
    }
    const Ref<Runnable> task = std::move(pool.tasks.front());
    pool.tasks.pop_front();
    return task;
}

void Work() {
    // The reference ends with each round, outside the lock, so a task that is destroyed here may
    // itself call the pool.
    while (const Ref<Runnable> task = WaitForTask()) {
        try {
            task->run();
        } catch (const std::exception& failure) {
            NetLog::MessageThenStack(failure);
        }
    }
}

void StopWorkers() {
    std::unique_lock lock(pool.mutex);
    // Set and not added, since `count` still includes the workers with a pending request: three
    // workers and one request make 3, not 4.
    pool.remove_count = pool.count;
    std::vector<std::thread> leaving = std::exchange(pool.threads, {});
    lock.unlock();

    pool.changed.notify_all();
    for (std::thread& thread : leaving) {
        // A task may itself stop the pool, and a thread cannot join itself. Threads that left
        // earlier are still in the list, and joining them returns at once.
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }

    // Only now, since the last tasks may have queued more.
    lock.lock();
    // Declared outside the locked part, so the dropped tasks are destroyed after the unlock.
    const std::deque<Ref<Runnable>> dropped = std::exchange(pool.tasks, {});
    lock.unlock();
}

} // namespace

void ThreadPool::AddThread() {
    // Registered this late, it runs before the statics that the workers use are destroyed.
    [[maybe_unused]] static const int stopsAtExit = std::atexit(StopWorkers);

    // Logged before the lock is taken, because `ThreadCount` locks the same mutex, which is not
    // recursive.
    UELogMan::LogMsg(fmt::format("Start thread{0}", ThreadCount() + 1));
    const std::lock_guard lock(pool.mutex);
    pool.threads.emplace_back(Work);
    ++pool.count;
}

void ThreadPool::RemoveThread() {
    const std::lock_guard lock(pool.mutex);
    // A surplus request is ignored, or it would send away a worker that is added later.
    if (pool.count > pool.remove_count)
        ++pool.remove_count;
    pool.changed.notify_one();
}

void ThreadPool::ShutDown() {
    StopWorkers();
    NetLog::Error("ShutDown thread pool !!! ");
}

void ThreadPool::AddTask(const Ref<Runnable>& task) {
    // A null in the queue would end a worker as if it had been asked to leave, with `count` left
    // too high.
    if (!task)
        ThrowEmptyReference();
    const std::lock_guard lock(pool.mutex);
    pool.tasks.push_back(task);
    ++pool.task_total;
    pool.time_lastadd = WatchDog::GetTime();
    pool.changed.notify_one();
}

Ref<IO::Task> ThreadPool::GetRunnable() {
    return New<IO::Task>();
}

int ThreadPool::ThreadCount() {
    const std::lock_guard lock(pool.mutex);
    return pool.count;
}

int64_t ThreadPool::TaskTotal() {
    const std::lock_guard lock(pool.mutex);
    return pool.task_total;
}

int64_t ThreadPool::TimeLastAdd() {
    const std::lock_guard lock(pool.mutex);
    return pool.time_lastadd;
}

} // namespace VORN::Common
