// Feeds arbitrary bytes to a session, cut into pieces of the size that the first byte gives.

#include "net/VornLinkClient.h"
#include "net/common/ThreadPool.h"
#include "net/io/Session.h"
#include "net/io/State.h"

using namespace VORN;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    IO::State::InitState = New<IO::State>(-1, List<int64_t>{0, 1, 2, 0x40, 0x4000, 0xFFFFFFFF});
    const Ref<IO::NetSession> session = New<IO::Session>(VornLinkClient::GetInstance())->Clone();

    const size_t piece = data[0] + 1;
    for (size_t at = 1; at < size && !session->closing; at += piece) {
        session->ibuffer.Append({data + at, std::min(piece, size - at)});
        session->OnRecv();
    }
    // Drops the dispatched frames, for which no worker runs.
    Common::ThreadPool::ShutDown();
    return 0;
}
