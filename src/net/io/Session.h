#pragma once

#include "net/common/WatchDog.h"
#include "net/io/NetSession.h"
#include "net/io/Stream.h"

#include <deque>

namespace VORN {
class Protocol;
}

namespace VORN::IO {

class State;
class VornManager;

/// The protocol level of one connection. A frame is a compact type, a compact size and the payload.
/// To scripts it is only a value to hand to its manager.
class Session : public NetSession {
public:
    /// The capacity of the output buffer, into which a frame must fit whole.
    static constexpr int kLongestFrameSent = 65536;
    /// A frame that declares more ends the session.
    static constexpr uint32_t kLongestPayloadReceived = 16 << 20;
    /// The input and scratch streams give up storage beyond this once they are empty, so that one large frame does
    /// not keep its memory for the rest of the session.
    static constexpr int kKeptStreamCapacity = 64 << 10;
    /// What the input security takes at a time. Unpacked, it may grow to a few MiB.
    static constexpr int kInputSliceBytes = 4096;
    /// What a queued frame costs besides its storage: its place in the queue and its stream.
    static constexpr int64_t kUnsentBookkeepingBytes = 256;
    /// 256 frames of the longest kind, while the game's own traffic queues a few kilobytes at most.
    static constexpr int64_t kDefaultUnsentLimit = int64_t{16} << 20;

    /// The most memory that the frames queued on one session and not yet sent may take: their storage and a little for
    /// each. A send that would pass it closes the session, as a peer that stops reading would otherwise make the
    /// client hold all that the game sends. Any thread.
    static int64_t UnsentLimit();
    static void UnsentLimit(int64_t bytes);

    /// A prototype.
    explicit Session(const Ref<VornManager>& manager);
    /// The live session of a prototype. Throws when that has no receive state.
    explicit Session(const Session* prototype);

    // These queue a frame, from any thread. False when it is refused.
    bool Send(Protocol& protocol);
    /// `stream` holds whole frames, and is copied.
    bool Send(const Common::OctetsStream& stream);

    Ref<NetSession> Clone() const override;
    /// Cuts the input into frames and dispatches each as a task.
    void OnRecv() override;
    /// Enforces the quiet-time limit, and moves queued frames into the output buffer.
    void OnSend() override;
    void OnOpen() override;
    void OnClose() override;
    void OnAbort() override;
    std::string Identification() const override;
    NetEndpoint OnCheckAddress(const NetEndpoint& address) override;
    bool NoMoreData() const override;

    void ChangeState(const Ref<State>& newState);
    Ref<State> GetCurState() const;
    bool StatePolicy(uint32_t type) const;
    std::string GetHostName() const;
    int GetPort() const;
    /// The watchdog's clock at the last receive step.
    int64_t getTimestamp() const { return timestamp; }

private:
    bool Queue(const Ref<Common::OctetsStream>& frame);
    /// Under `ilock`.
    void DropUnsent();
    /// False when the next frame is not complete yet.
    bool CutFrame();
    void CheckHeader(uint32_t type, uint32_t size) const;
    void Dispatch(uint32_t type);
    void ShrinkEmptyStreams();

    const Weak<VornManager> manager;
    Ref<State> state;
    Ref<Stream> ism;
    std::deque<Ref<Common::OctetsStream>> os;
    /// What the frames of `os` take, counted as `UnsentLimit` counts them. Under `ilock`.
    int64_t unsentBytes = 0;
    /// A send passed `UnsentLimit`, and the session closes: nothing more is queued.
    bool isOverUnsentLimit = false;
    /// Restarted by traffic in either direction.
    Common::WatchDog timer;
    std::atomic<int64_t> timestamp = 0;
    Stream tempStream;
};

} // namespace VORN::IO
