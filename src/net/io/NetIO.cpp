/*
 * Closes a session by way of the `ThreadPool`: `OnClose` is queued behind the tasks already
 * waiting, and `Close` returns without waiting for it.
 */
#include "net/io/NetIO.h"

#include "net/common/NetLog.h"
#include "net/common/ThreadPool.h"
#include "net/io/NetSession.h"

namespace VORN::IO {
namespace {

class CloseTask : public Common::Runnable {
public:
    explicit CloseTask(const Ref<NetSession>& session) : mSession(session) {}
    void run() override { mSession->OnClose(); }

private:
    // Keeps the session alive until the task has run, even if its `NetIO` is gone by then.
    Ref<NetSession> mSession;
};

} // namespace

bool NetIO::Close() {
    NetLog::Error("NetIO Close");
    Common::ThreadPool::AddTask(New<CloseTask>(session));
    return true;
}

} // namespace VORN::IO
