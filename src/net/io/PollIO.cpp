#include "net/io/PollIO.h"

#include "host/socket/TcpSocket.h"
#include "net/common/NetLog.h"
#include "net/common/ThreadPool.h"
#include "net/common/WatchDog.h"

namespace VORN::IO {
namespace {

using Common::ThreadPool;

constexpr std::chrono::milliseconds kIdleWait(1);
constexpr int kPollTimeout = 1000;

std::mutex poll_locker;
/// In the order registered: descriptors are reused, so they make no key.
List<Ref<PollIO>> iomap;
/// The worker's snapshot of `iomap`.
List<Ref<PollIO>> lstTmpPollIO;
std::atomic<bool> isInitOver = false;

class PollTask : public Common::Runnable {
public:
    void run() override {
        try {
            PollIO::Poll(kPollTimeout);
            Common::WatchDog::Update(true);
        } catch (const std::exception& failure) {
            NetLog::MessageThenStack(failure);
        }
        if (isInitOver)
            ThreadPool::AddTask(this);
    }
};

} // namespace

PollIO::PollIO(const Ref<TcpSocket>& socket) : channel(socket) {
    channel->MakeNonBlocking();
}

Ref<PollIO> PollIO::Register(const Ref<PollIO>& io) {
    const std::lock_guard lock(poll_locker);
    iomap.RemoveAll([&](const Ref<PollIO>& registered) { return registered->channel == io->channel; });
    iomap.Add(io);
    return io;
}

void PollIO::Init() {
    if (isInitOver.exchange(true))
        return;
    ThreadPool::AddThread();
    ThreadPool::AddTask(GetTask());
}

void PollIO::CloseIO() {
    isInitOver = false;
    ThreadPool::ShutDown();
    ShutDown();
}

void PollIO::ShutDown() {
    const std::lock_guard lock(poll_locker);
    iomap.Clear();
}

Ref<Common::Runnable> PollIO::GetTask() {
    return New<PollTask>();
}

void PollIO::Poll(int) {
    {
        const std::lock_guard lock(poll_locker);
        lstTmpPollIO = iomap;
    }
    Ref<PollIO> current;
    int currentMask = 0;
    for (const Ref<PollIO>& io : lstTmpPollIO) {
        if (const int mask = UpdateEvent(io); !CheckEvent(mask, POLLCLOSE)) {
            current = io;
            currentMask = mask;
        }
    }
    lstTmpPollIO.Clear();

    if (current)
        TriggerEvent(*current, currentMask);
    else
        std::this_thread::sleep_for(kIdleWait);
}

int PollIO::UpdateEvent(const Ref<PollIO>& io) {
    const int mask = io->UpdateEvent();
    if (CheckEvent(mask, POLLCLOSE) && io->Close()) {
        const std::lock_guard lock(poll_locker);
        iomap.Remove(io);
    }
    return mask;
}

void PollIO::TriggerEvent(PollIO& io, int mask) {
    if (CheckEvent(mask, POLLIN))
        io.PollIn();
    if (CheckEvent(mask, POLLOUT))
        io.PollOut();
    if (CheckEvent(mask, POLLERR))
        io.PollErr();
}

} // namespace VORN::IO
