#pragma once

#include "net/common/Runnable.h"

namespace Host {
class TcpSocket;
}

namespace VORN::IO {

/// Base of what the worker polls, and the poll machinery of the process, which owns the registered objects.
/// The machinery is started and stopped by the main thread; the virtual operations run on the worker.
class PollIO : public Object {
public:
    enum PollEvent : int { POLLIN = 1, POLLOUT = 2, POLLCLOSE = 4, POLLERR = 8 };

    static constexpr int AddEvent(int mask, PollEvent event) { return mask | event; }
    static constexpr int DelEvent(int mask, PollEvent event) { return mask & ~event; }
    static constexpr bool CheckEvent(int mask, PollEvent event) { return (mask & event) != 0; }

    /// The object is polled from the next step on. Answers it.
    static Ref<PollIO> Register(const Ref<PollIO>& io);
    /// Starts the worker and the poll task, unless they run.
    static void Init();
    /// Stops both and waits for the worker, then `ShutDown`.
    static void CloseIO();
    /// Drops every registered object, which closes its socket. Its session gets no hook.
    static void ShutDown();
    /// One step: asks every object for its mask, and lets the last open one read and write. Waits about a millisecond
    /// when there is nothing to do, whatever `timeout` says.
    static void Poll(int timeout);
    /// One poll step, one tick of the watchdog, and then itself again.
    static Ref<Common::Runnable> GetTask();

    /// The `PollEvent`s that the object is ready for.
    virtual int UpdateEvent() { return 0; }
    virtual void PollIn() {}
    virtual void PollOut() {}
    virtual void PollErr() {}
    /// Follows `POLLCLOSE`. True takes the object out of the polling.
    virtual bool Close() { return true; }

protected:
    /// Makes the socket non-blocking.
    explicit PollIO(const Ref<TcpSocket>& socket);

    const Ref<TcpSocket> channel;

private:
    /// Answers the object's mask, after closing it when that asks for it.
    static int UpdateEvent(const Ref<PollIO>& io);
    static void TriggerEvent(PollIO& io, int mask);
};

} // namespace VORN::IO
