#include "net/io/Task.h"

#include "net/Protocol.h"
#include "net/common/NetLog.h"
#include "net/common/ThreadPool.h"
#include "net/io/ProtocolException.h"
#include "net/io/VornManager.h"

namespace VORN::IO {

void Task::Dispatch(const Ref<VornManager>& manager, const Ref<Session>& session, uint32_t id,
                    const Ref<Common::OctetsStream>& stream) {
    const Ref<Task> task = Common::ThreadPool::GetRunnable();
    task->SetManager(manager, session, id, stream);
    Common::ThreadPool::AddTask(task);
}

void Task::SetManager(const Ref<VornManager>& receiver, const Ref<Session>& source, uint32_t id,
                      const Ref<Common::OctetsStream>& data) {
    manager = receiver;
    session = source;
    prtclID = id;
    prtclData = data;
}

void Task::run() {
    try {
        manager->OnRecvProtocol(session, prtclID, prtclData);
    } catch (const ProtocolException& refusal) {
        NetLog::Error("TaskRun Exception!");
        NetLog::StackThenMessage(refusal);
        manager->CloseSession(session);
    }
}

void Task::Reset() {
    SetManager(nullptr, nullptr, 0, nullptr);
}

void ReconnectTask::run() {
    Protocol::Client(manager);
}

} // namespace VORN::IO
