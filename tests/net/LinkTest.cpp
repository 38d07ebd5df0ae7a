#include "client/UEMainFrame.h"
#include "host/system/HeapThresholds.h"
#include "net/Hex.h"
#include "net/LoopbackServer.h"
#include "net/OctetsStreamPool.h"
#include "net/Protocol.h"
#include "net/ProtocolList.h"
#include "net/ReceivedBytes.h"
#include "net/UESession.h"
#include "net/VornLinkClient.h"
#include "net/common/ThreadPool.h"
#include "net/io/Session.h"
#include "net/io/State.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace VORN {
namespace {

using Common::ThreadPool;
using Common::WatchDog;
using RUDavado::ReceivedBytes;
using Testing::Frame;

constexpr int64_t kMegabyte = 1 << 20;

/// Memory figures of this process, in bytes: what it holds now, and the most since `ForgetPeak`.
struct Resident {
    static int64_t Now() { return Read("VmRSS:"); }
    static int64_t Peak() { return Read("VmHWM:"); }
    static void ForgetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

    static int64_t Read(const std::string& field) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(field))
                return std::stoll(line.substr(field.size())) * 1024;
        }
        return 0;
    }
};

/// The compressed form of frames of type 1000 whose 16 MiB are one byte repeated: 7 bytes for each 8 KiB block that
/// they unpack to. Each frame fills whole blocks, so that the history restarts with it.
std::string CompressedRepeats(int frames) {
    constexpr uint32_t kBlockBytes = 8192;
    constexpr uint32_t kFrameBytes = 16 << 20;
    constexpr uint8_t kHeader[] = {0x83, 0xE8, 0xC0, 0xFF, 0xFF, 0xFA}; // type 1000, size 16 MiB less the header
    std::string bits;
    const auto literal = [&](uint8_t byte) {
        bits += byte < 0x80 ? fmt::format("0{:07b}", byte) : fmt::format("10{:07b}", byte & 0x7F);
    };
    for (int frame = 0; frame < frames; ++frame) {
        for (uint32_t block = 0; block < kFrameBytes / kBlockBytes; ++block) {
            uint32_t written = 0;
            for (const uint8_t byte : block == 0 ? std::span(kHeader) : std::span<const uint8_t>())
                literal(byte), ++written;
            literal('p');
            // The previous byte again for the rest of the block, then the end of the block.
            bits += "1111000001" + std::string(11, '1') + fmt::format("0{:012b}", kBlockBytes - written - 1 - 4096);
            bits += "1111000000";
            bits.resize((bits.size() + 7) / 8 * 8, '0');
        }
    }
    std::string packed;
    for (size_t i = 0; i < bits.size(); i += 8)
        packed += static_cast<char>(std::stoi(bits.substr(i, 8), nullptr, 2));
    return packed;
}

/// What the client may hold for the link beyond `WaitingBytesLimit`, as the page on the network says.
constexpr int64_t kLinkMarginBytes = 128 * kMegabyte;
/// What dropped streams may still hold once the link has closed: the collector is made to finish a cycle, at the
/// latest, once this much was held beside the script heap, as the network page says.
constexpr int64_t kUncollectedBytes = 32 * kMegabyte;

/// What a closed flood of tiny frames may leave resident, as the network page says.
constexpr int64_t kFloodKeptBytes = 96 * kMegabyte;

/// The sanitizers keep memory of their own, and keep freed memory back.
constexpr bool kMeasuresMemory = !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer);

/// Notes events as "e1" and protocols as their type, and lets `handlers[type]` answer.
constexpr char kGame[] = R"(
    link = VORN.VornLinkClient.GetInstance()
    VORN.IO.State.InitState = VORN.IO.State.New(-1, {1, 2, 3, 1000})
    seen, handlers, game = {}, {}, {}
    function game:OnNetworkEvent(code) seen[#seen + 1] = "e" .. code end
    function game:ProcessProtocol(type, frame)
        assert(frame:uncompact_uint32() == type)
        seen[#seen + 1] = type
        return handlers[type] and handlers[type](frame:unmarshal_Octets(), frame)
    end
    function Send(type, payload)
        return link:SendProtocolData(VORN.Common.OctetsStream.New():compact_uint32(type):marshal_Octets(payload))
    end
)";

class Link : public Testing::HostTest {
protected:
    Link() {
        // As the client's start does.
        HeapThresholds::Fix();
        EXPECT_TRUE(lua.Run(kGame));
        lua.Set("port", server.Port());
        bridge = New<UESession>(lua.Eval<LuaTable>("game"));
    }

    void Connect() {
        ASSERT_TRUE(lua.Eval<bool>("link:Connect('localhost', port)"));
        server.Accept();
    }

    /// Ticks until the script has seen `expected`, and forgets it.
    testing::AssertionResult Sees(const std::string& expected) {
        std::string seen;
        RunUntil([&] {
            bridge->Tick();
            seen = lua.Eval<std::string>("table.concat(seen, ' ')");
            return seen.size() >= expected.size();
        });
        lua.Eval("seen = {} return nil");
        return testing::AssertionResult(seen == expected) << "saw " << seen;
    }

    bool WaitUntilClosed() {
        return RunUntil([&] { return !link->session(); });
    }

    static std::string Frames(std::initializer_list<uint32_t> types) {
        std::string bytes;
        for (const uint32_t type : types)
            bytes += Frame{type, "payload"}.Encode();
        return bytes;
    }

    Testing::LoopbackServer server;
    Testing::ScriptFixture lua;
    const Ref<VornLinkClient> link = VornLinkClient::GetInstance();
    Ref<UESession> bridge;
};

TEST_F(Link, AScriptLogsInAndEchoesAnEncryptedCompressedStream) {
    ASSERT_TRUE(lua.Run(R"(
        handlers[1] = function(challenge) Send(1, link:GenResponseParam("hero", "sécret", challenge).response) end
        handlers[2] = function(nonce) Send(2, link:GenKeyExchangeNonce(nonce, true)) end
        handlers[1000] = function(payload) assert(Send(1000, payload)) end
    )"));
    const auto receiveAnswer = [&] {
        Frame frame = server.Receive();
        while (frame.type == 116 || frame.type == 97)
            frame = server.Receive();
        return frame.payload;
    };
    Connect();
    server.Send(Frame{1, "challenge"}.Encode());
    ASSERT_TRUE(Sees("e1 1"));
    const std::string secret = Testing::HmacMd5(Testing::Md5("heros\xE9"
                                                             "cret"),
                                                "challenge");
    ASSERT_EQ(receiveAnswer(), secret);

    server.Send(Frame{2, "server nonce"}.Encode());
    server.DecryptWith(Testing::HmacMd5(secret, "server nonce"));
    ASSERT_TRUE(Sees("2"));
    const std::string clientNonce = receiveAnswer();
    ASSERT_EQ(clientNonce.size(), 16u);
    server.EncryptWith(Testing::HmacMd5(secret, clientNonce));

    std::vector<std::string> payloads;
    std::string expected;
    for (const size_t size : {0, 1, 63, 64, 8191, 8192, 20000, 65000, 16383, 5}) {
        std::string& payload = payloads.emplace_back();
        for (size_t i = 0; payload.size() < size; ++i)
            payload.append(std::min(i % 9, size - payload.size()), static_cast<char>(i * 37 + size));
        server.Send(Frame{1000, payload}.Encode());
        expected += expected.empty() ? "1000" : " 1000";
    }
    ASSERT_TRUE(Sees(expected));
    for (const std::string& payload : payloads)
        EXPECT_TRUE(receiveAnswer() == payload) << payload.size();
    EXPECT_FALSE(log.Contains("Process Exception"));
}

TEST_F(Link, TheWorkerPingsEachSecondOnceKeyedAndKeepsAliveEveryFifteenth) {
    Connect();
    link->Update();
    ASSERT_TRUE(lua.Run("Send(3, VORN.Common.Octets.New()) link:SetOutKeyExchange(false)"));
    EXPECT_EQ(server.Receive().type, 3u);

    std::string sequence;
    while (std::ranges::count(sequence, 'k') < 2) {
        WatchDog::Advance(1);
        const Frame frame = server.Receive();
        ASSERT_EQ(frame.payload.size(), frame.type == 116 ? 4u : 1u);
        sequence += frame.type == 116 ? 'p' : 'k';
    }
    EXPECT_THAT(sequence, testing::EndsWith("pk" + std::string(15, 'p') + "k"));
}

TEST_F(Link, FramesArriveBeforeTheCloseHoweverItComes) {
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"PollIn Closing!", [&] { server.Close(); }},
        {"State Check Error: type=9",
         [&] {
             server.Send(Frames({9, 1}));
         }},
        {"Size Check Error", [&] { server.Send("\x01\xE0\x7F\xFF\xFF\xFF"); }},
        {"compressed stream is corrupt", [&] { server.SendAsCompressed("\xF0\x7F\xFF\xFF\xFF"); }},
    };
    for (const auto& [logLine, end] : endings) {
        Connect();
        ASSERT_TRUE(lua.Run("link.isKey = VORN.Common.Octets.New('key') link:SetInKeyExchange(true)"));
        server.EncryptWith("key");
        server.Send(Frames({1, 2}));
        const Ref<IO::Session> live = link->session();
        end();
        ASSERT_TRUE(WaitUntilClosed()) << logLine;
        EXPECT_TRUE(Sees("e1 1 2 e2")) << logLine;
        EXPECT_TRUE(log.Contains(logLine));
        EXPECT_EQ(link->LinkState(), VornLinkClient::CLOSED);
        EXPECT_TRUE(live->closed) << logLine;
    }
    EXPECT_EQ(log.Count("Sesson Receive Error ! recvcount == 0"), 1) << "only the server's own close ends the stream";
    EXPECT_EQ(log.Count(fmt::format("VornLinkClient::OnDelSession 127.0.0.1:{}", server.Port())), 4);
}

TEST_F(Link, AResetDuringAWriteOrTooLongASilenceClosesOnlyTheSession) {
    Connect();
    ASSERT_TRUE(lua.Run(R"(
        assert(not Send(1, VORN.Common.Octets.New():resize(65536)))
        for _ = 1, 50 do assert(Send(1, VORN.Common.Octets.New():resize(60000))) end
    )"));
    EXPECT_EQ(server.Receive().payload.size(), 60000u);
    server.Abort();
    EXPECT_TRUE(Sees("e1 e2"));
    for (const char* line :
         {"session.closing ~~~~ channel.Shutdown !", "session.closing ~~~~ channel.Close !", "channel.Shutdown() "})
        EXPECT_EQ(log.Count(line), 1) << line;

    Connect();
    ASSERT_TRUE(lua.Run("assert(link:ChangeState(link.session, VORN.IO.State.New(30, {1})))"));
    server.Send(Frames({1}));
    EXPECT_TRUE(Sees("e1 1"));
    WatchDog::Advance(30);
    EXPECT_TRUE(Sees("e2"));
    EXPECT_TRUE(log.Contains("Session OnSend Error, elapse_sec:3"));
}

TEST(SessionState, AQuietTimeIsAllowedOnlyBelowTheTimeOutUnlessThereIsNone) {
    const std::tuple<int64_t, int64_t, bool> cases[] = {
        {30, 29, true}, {30, 30, false}, {0, 0, false}, {-1, 0, true}, {-1, 1 << 30, true},
    };
    for (const auto& [timeout, elapsed, allowed] : cases)
        EXPECT_EQ(New<IO::State>(timeout, List<int64_t>{})->TimePolicy(elapsed), allowed) << timeout << ", " << elapsed;
}

/// A session without a connection: what it queues moves only when the test calls its send step.
class LoneSession : public Testing::HostTest {
protected:
    LoneSession() {
        IO::State::InitState = New<IO::State>(-1, List<int64_t>{1});
        session = Live();
    }
    ~LoneSession() override {
        IO::State::InitState = keptState;
        IO::Session::UnsentLimit(IO::Session::kDefaultUnsentLimit);
    }

    static Ref<IO::Session> Live(const Ref<IO::VornManager>& manager = VornLinkClient::GetInstance()) {
        const Ref<IO::Session> prototype = New<IO::Session>(manager);
        prototype->InitSession();
        return As<IO::Session>(prototype->Clone());
    }

    /// A frame of `length` bytes in all.
    static Ref<Common::OctetsStream> FrameOf(int length) {
        std::string bytes;
        // The size takes one, two or four bytes.
        for (const int header : {2, 3, 5}) {
            bytes = Frame{1, std::string(length - header, 'f')}.Encode();
            if (std::ssize(bytes) == length)
                break;
        }
        return Common::Octets(Bytes(bytes.begin(), bytes.end())).to_OctetsStream();
    }

    const Ref<IO::State> keptState = IO::State::InitState;
    Ref<IO::Session> session;
};

TEST_F(LoneSession, TheLongestFrameFillsTheOutputBufferAndWhatComesBehindWaits) {
    EXPECT_EQ(session->ibuffer.get_capacity(), 65536);
    EXPECT_EQ(session->obuffer.get_capacity(), IO::Session::kLongestFrameSent);
    EXPECT_FALSE(session->Send(*FrameOf(IO::Session::kLongestFrameSent + 1)));
    ASSERT_TRUE(session->Send(*FrameOf(IO::Session::kLongestFrameSent)));
    ASSERT_TRUE(session->Send(*FrameOf(10)));
    session->OnSend();
    EXPECT_EQ(session->obuffer.get_size(), IO::Session::kLongestFrameSent);
    // As the socket takes the bytes.
    session->obuffer.clear();
    EXPECT_FALSE(session->NoMoreData());
    session->OnSend();
    EXPECT_EQ(session->obuffer.get_size(), 10);
    EXPECT_FALSE(session->NoMoreData()) << "the output buffer still holds it";
    session->obuffer.clear();
    EXPECT_TRUE(session->NoMoreData());
}

TEST_F(LoneSession, TheFrameThatWouldPassTheUnsentLimitIsRefusedAndClosesTheSession) {
    // A frame of 60,000 bytes takes 64 KiB and its bookkeeping: three fit exactly.
    IO::Session::UnsentLimit(3 * ((64 << 10) + IO::Session::kUnsentBookkeepingBytes));
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(session->Send(*FrameOf(60000))) << frame;
    EXPECT_FALSE(session->closing);
    EXPECT_FALSE(session->Send(*FrameOf(60000)));
    EXPECT_TRUE(session->closing);
    EXPECT_TRUE(session->NoMoreData()) << "what waited is dropped";
    EXPECT_FALSE(session->Send(*FrameOf(10)));
}

TEST_F(LoneSession, AManualCloseWaitsTwoSecondsForWhatIsQueuedUnlessItGoesOutOrAFaultClosesTheSession) {
    ASSERT_TRUE(session->Send(*FrameOf(10)));
    session->CloseManually();
    EXPECT_TRUE(session->closing);
    EXPECT_TRUE(session->IsFlushing());
    WatchDog::Advance(1);
    EXPECT_TRUE(session->IsFlushing());
    WatchDog::Advance(1);
    EXPECT_FALSE(session->IsFlushing());
    EXPECT_EQ(log.Count("what was queued before the close did not go out within 2 s"), 1);

    const Ref<IO::Session> sent = Live();
    ASSERT_TRUE(sent->Send(*FrameOf(10)));
    sent->CloseManually();
    sent->OnSend();
    EXPECT_TRUE(sent->IsFlushing()) << "the output buffer still holds it";
    sent->obuffer.clear();
    EXPECT_FALSE(sent->IsFlushing());

    const Ref<IO::Session> faulted = Live();
    ASSERT_TRUE(faulted->Send(*FrameOf(10)));
    faulted->CloseManually();
    faulted->Close();
    EXPECT_FALSE(faulted->IsFlushing());
    EXPECT_EQ(log.Count("did not go out within"), 1);
}

/// A protocol of twelve bytes, whose frame takes fourteen, and which may be sent up to `longest`.
class Sized : public Protocol {
public:
    explicit Sized(int longest) : Protocol(1), longest(longest) {}
    OctetsStream& marshal(OctetsStream& stream) const override { return stream.marshal(1).marshal(2).marshal(3); }
    bool SizePolicy(int size) const override {
        asked = size;
        return size <= longest;
    }

    const int longest;
    mutable int asked = 0;
};

/// A protocol without a size policy of its own, whose frame is as long as a session sends.
class Longest : public Protocol {
public:
    Longest() : Protocol(1) {}
    // The type takes one byte, the frame's size four and the bytes' own size four.
    OctetsStream& marshal(OctetsStream& stream) const override {
        return stream.marshal(Bytes(IO::Session::kLongestFrameSent - 9, 'l'));
    }
};

TEST_F(LoneSession, AProtocolsSizePolicyJudgesItsWholeFrame) {
    Sized refused(13), taken(14);
    EXPECT_FALSE(session->Send(refused));
    EXPECT_EQ(refused.asked, 14);
    EXPECT_TRUE(session->NoMoreData());
    const int64_t idle = OctetsStreamPool::IdleBytes();
    EXPECT_TRUE(session->Send(taken));
    session->OnSend();
    EXPECT_EQ(Testing::Hex(session->obuffer), "010c000000010000000200000003");

    EXPECT_EQ(OctetsStreamPool::IdleBytes(), idle + 128) << "the frame that went out is back in the pool";

    session->obuffer.clear();
    Longest longest;
    EXPECT_TRUE(session->Send(longest));
    session->OnSend();
    EXPECT_EQ(session->obuffer.get_size(), IO::Session::kLongestFrameSent);
}

TEST_F(LoneSession, TrafficEitherWayRestartsTheQuietTime) {
    session->ChangeState(New<IO::State>(30, List<int64_t>{1}));
    WatchDog::Advance(20);
    session->OnRecv();
    EXPECT_EQ(session->getTimestamp(), WatchDog::GetTime());
    WatchDog::Advance(20);
    ASSERT_TRUE(session->Send(*FrameOf(10)));
    session->OnSend();
    EXPECT_FALSE(session->closing) << "20 s after the receive step";
    WatchDog::Advance(29);
    session->OnSend();
    EXPECT_FALSE(session->closing) << "29 s after the send step";
    WatchDog::Advance(1);
    ASSERT_TRUE(session->Send(*FrameOf(10)));
    session->OnSend();
    EXPECT_TRUE(session->closing);
    EXPECT_EQ(session->obuffer.get_size(), 10) << "the step that closes moves nothing";
    EXPECT_TRUE(log.Contains("Session OnSend Error, elapse_sec:30"));

    // A send step restarts it also when the output buffer is too full to take what waits.
    const Ref<IO::Session> full = Live();
    full->ChangeState(New<IO::State>(30, List<int64_t>{1}));
    ASSERT_TRUE(full->Send(*FrameOf(IO::Session::kLongestFrameSent)));
    ASSERT_TRUE(full->Send(*FrameOf(10)));
    full->OnSend();
    WatchDog::Advance(20);
    full->OnSend();
    WatchDog::Advance(29);
    full->OnSend();
    EXPECT_FALSE(full->closing) << "29 s after a step that moved nothing";
    EXPECT_FALSE(full->NoMoreData());
}

TEST_F(LoneSession, NoneIsMadeBeforeTheInitialStateIsSetAndNoneTakesAnEmptyState) {
    IO::State::InitState = nullptr;
    EXPECT_FALSE(Live());
    EXPECT_EQ(log.Count("State.InitState must be set before connecting."), 1);

    const Ref<IO::State> kept = session->GetCurState();
    EXPECT_THROW(session->ChangeState(nullptr), Error);
    EXPECT_EQ(session->GetCurState(), kept);
}

TEST_F(LoneSession, AHeaderIsJudgedOnceItsTypeAndItsSizeHaveCome) {
    const struct {
        std::string input;
        const char* logLine;
    } cases[] = {
        {"\x09", nullptr},
        {std::string("\x09\x00", 2), "Protocol Receive State Check Error: type=9"},
        {std::string("\x01\xC1\x00\x00\x01", 5), "Protocol Receive Size Check Error: type=1 size=16777217"},
        // The longest payload that may come waits for the rest of its bytes.
        {std::string("\x01\xC1\x00\x00\x00", 5) + std::string(100, 'x'), nullptr},
    };
    for (const auto& [input, logLine] : cases) {
        const Ref<IO::Session> live = Live();
        live->ibuffer.Append(std::span(reinterpret_cast<const uint8_t*>(input.data()), input.size()));
        live->OnRecv();
        EXPECT_EQ(live->closing, logLine != nullptr) << Testing::Hex(Common::Octets(Bytes(input.begin(), input.end())));
        if (logLine)
            EXPECT_EQ(log.Count(logLine), 1) << logLine;
    }
}

/// A link client of its own, with a session that no socket serves, and a callback that notes the events at once.
class LoneLink : public LoneSession {
protected:
    LoneLink() {
        client->AttachOnAnyThread([this](const Ref<IO::Session>&, int code) {
            events += fmt::format("e{} ", code);
            return 0;
        });
        client->AddSession(live);
    }

    /// The frames that the ticks queued, as "p" for a ping and "k" for a keep-alive.
    std::string Sent() {
        live->OnSend();
        const std::string bytes = Testing::Hex(live->obuffer);
        live->obuffer.clear();
        std::string sent;
        for (size_t at = 0; at < bytes.size();) {
            const bool ping = bytes.compare(at, 4, "8074") == 0;
            EXPECT_TRUE(ping || bytes.compare(at, 8, "80610100") == 0) << bytes.substr(at);
            sent += ping ? "p" : "k";
            at += ping ? 14 : 8;
        }
        return sent;
    }

    const Ref<VornLinkClient> client = New<VornLinkClient>();
    const Ref<IO::Session> live = Live(client);
    std::string events;
};

TEST_F(LoneLink, ATickPingsAKeyedLinkThatIsNotClosedAndKeepsItAliveOnEveryFifteenthTickSinceItsMaking) {
    const struct {
        int ticks;
        int state;
        bool keyed;
        const char* sent;
    } rounds[] = {
        // The first tick counts, though it sends nothing.
        {1, VornLinkClient::CONNECTING, false, ""},
        {13, VornLinkClient::CONNECTED, true, "ppppppppppppp"},
        {1, VornLinkClient::CONNECTING, true, "p"},
        {1, VornLinkClient::CONNECTED, true, "pk"},
        {14, VornLinkClient::CLOSED, true, ""},
        // The thirtieth tick keeps alive only because it pings.
        {1, VornLinkClient::CONNECTED, false, ""},
        {1, VornLinkClient::CONNECTING, true, "p"},
        {14, VornLinkClient::CONNECTED, true, "ppppppppppppppk"},
    };
    for (const auto& [ticks, state, keyed, sent] : rounds) {
        client->LinkState(state);
        client->OutKeyUpdated(keyed);
        for (int tick = 0; tick < ticks; ++tick)
            client->Update();
        EXPECT_EQ(Sent(), sent) << ticks << " ticks, state " << state << (keyed ? ", keyed" : "");
    }

    // The ping carries the client's run time as of the frame, in milliseconds.
    Time::Advance(2.5);
    RunFrames();
    client->Update();
    live->OnSend();
    float counter = 0;
    const std::span<const uint8_t> payload = live->obuffer.View().subspan(3, 4);
    std::memcpy(&counter, std::vector<uint8_t>(payload.rbegin(), payload.rend()).data(), sizeof counter);
    EXPECT_EQ(counter, static_cast<float>(std::llround(Time::RealSeconds() * 1000)));
    EXPECT_GT(counter, 2500);
}

TEST_F(LoneLink, ItsHooksFollowTheLinksSessionAndItsStateAlone) {
    // An abort is told only while connected, and leaves the state.
    client->LinkState(VornLinkClient::CONNECTING);
    client->AbortSession(live);
    EXPECT_FALSE(client->session());
    EXPECT_EQ(client->LinkState(), VornLinkClient::CONNECTING);
    const Ref<IO::Session> second = Live(client);
    client->AddSession(second);
    client->LinkState(VornLinkClient::CONNECTED);
    client->AbortSession(second);
    EXPECT_FALSE(client->session());
    EXPECT_EQ(client->LinkState(), VornLinkClient::CONNECTED);
    EXPECT_EQ(events, "e1 e3 ");

    // The deletion of a session that is no longer the link's changes nothing in the link.
    client->LinkState(VornLinkClient::CONNECTING);
    const Ref<IO::Session> next = Live(client);
    client->AddSession(next);
    client->OutKeyUpdated(true);
    client->DelSession(second);
    EXPECT_EQ(client->session(), next);
    EXPECT_TRUE(client->OutKeyUpdated());
    EXPECT_EQ(client->LinkState(), VornLinkClient::CONNECTING);
    EXPECT_FALSE(client->GetCurState(second)) << "it left the set all the same";
    EXPECT_TRUE(log.Contains("OnDelSession session != this.session"));

    client->DelSession(next);
    EXPECT_FALSE(client->session());
    EXPECT_FALSE(client->OutKeyUpdated());
    EXPECT_EQ(client->LinkState(), VornLinkClient::CLOSED);
    EXPECT_EQ(events, "e1 e3 e1 e2 ");

    // A session added while the link is not connecting becomes the link's without an event.
    const Ref<IO::Session> unasked = Live(client);
    client->LinkState(VornLinkClient::CONNECTED);
    client->AddSession(unasked);
    EXPECT_EQ(client->session(), unasked);
    EXPECT_EQ(events, "e1 e3 e1 e2 ");
}

TEST_F(LoneLink, ASessionsOpeningRestartsItsQuietTimeAndItsHooksReachItsManager) {
    const Ref<IO::Session> opened = Live(client);
    opened->ChangeState(New<IO::State>(30, List<int64_t>{1}));
    WatchDog::Advance(20);
    client->LinkState(VornLinkClient::CONNECTING);
    opened->OnOpen();
    EXPECT_EQ(client->session(), opened);
    WatchDog::Advance(29);
    opened->OnSend();
    EXPECT_FALSE(opened->closing) << "29 s after the opening";
    client->HostName = "game.example";
    client->Port = 29000;
    EXPECT_EQ(opened->GetHostName(), "game.example");
    EXPECT_EQ(opened->GetPort(), 29000);
    EXPECT_EQ(opened->Identification(), "VornLinkClient");

    client->LinkState(VornLinkClient::CONNECTED);
    opened->OnAbort();
    EXPECT_FALSE(client->session());
    EXPECT_EQ(events, "e1 e3 ");
}

TEST_F(LoneLink, ADisconnectThatNoWorkerAnswersGivesUpAfterThreeSecondsAndClosesTheState) {
    client->LinkState(VornLinkClient::CONNECTED);
    client->Disconnect();
    EXPECT_EQ(client->LinkState(), VornLinkClient::CLOSED);
    EXPECT_TRUE(log.Contains("Disconnect loop 3000"));
    EXPECT_FALSE(log.Contains("Disconnect loop 3100"));
    EXPECT_EQ(log.Count("ssssssssssssssssssssss Disconnect and linkState != LinkState.CLOSED"), 1);
    EXPECT_TRUE(live->isCloseManually);
    EXPECT_EQ(events, "");
}

TEST_F(LoneLink, ItsOperationsRefuseASessionOutsideItsSetAndItsKeysFollowTheLogin) {
    const Ref<IO::Session> outside = Live(client);
    const Ref<IO::State> kept = outside->GetCurState();
    EXPECT_FALSE(client->ChangeState(outside, New<IO::State>(5, List<int64_t>{})));
    EXPECT_EQ(outside->GetCurState(), kept);
    EXPECT_FALSE(client->SetOSecurity(outside, "ARCFOURSECURITY", Common::Octets(Bytes{1})));
    EXPECT_FALSE(client->SetISecurity(outside, "ARCFOURSECURITY", Common::Octets(Bytes{1})));
    EXPECT_FALSE(client->Send(outside, *FrameOf(10)));
    EXPECT_TRUE(outside->NoMoreData());

    // Without a registered stub a type has priority 1 and no input; with one, its own priority, whatever the size.
    EXPECT_EQ(client->PriorPolicy(ProtocolType::PROTOCOL_KEEPALIVE), 1);
    EXPECT_FALSE(client->InputPolicy(ProtocolType::PROTOCOL_KEEPALIVE, 1));
    ProtocolList::RegisterProtocols();
    EXPECT_EQ(client->PriorPolicy(ProtocolType::PROTOCOL_KEEPALIVE), 0);
    EXPECT_TRUE(client->InputPolicy(ProtocolType::PROTOCOL_KEEPALIVE, 1 << 20));

    // Without `realDo` a key exchange installs nothing, so empty keys are no fault, and leaves the nonce as it was.
    Common::Octets nonce(Bytes{'n'});
    EXPECT_EQ(&client->GenKeyExchangeNonce(nonce, false), &nonce);
    EXPECT_EQ(Testing::Hex(nonce), "6e");
    EXPECT_TRUE(client->OutKeyUpdated());
    client->SetInKeyExchange(false);

    // The answer of the login is a copy: what a script does to it leaves the secret of the keys.
    Common::Octets challenge(Bytes{'c'});
    const ResponseParam answer = client->GenResponseParam("hero", "pw", challenge);
    EXPECT_EQ(answer.accountname, "hero");
    const auto hex = [](const std::string& bytes) { return Text::ToHex(bytes.data(), bytes.size()); };
    const std::string secret = Testing::HmacMd5(Testing::Md5("heropw"), "c");
    EXPECT_EQ(Testing::Hex(*answer.response), hex(secret));
    answer.response->resize(0);
    client->GenKeyExchangeNonce(nonce, true);
    EXPECT_EQ(Testing::Hex(*client->osKey), hex(Testing::HmacMd5(secret, "n")));
    ASSERT_EQ(nonce.get_size(), 16);
    const std::span<const uint8_t> fresh = nonce.View();
    EXPECT_EQ(Testing::Hex(*client->isKey), hex(Testing::HmacMd5(secret, std::string(fresh.begin(), fresh.end()))));
}

TEST_F(Link, APostponedFrameComesFirstAgainAndAKeptStreamGoesEmpty) {
    ASSERT_TRUE(lua.Run(R"(
        postpone = true
        handlers[1] = function(payload, frame)
            assert(payload:to_string_single() == "payload")
            kept = frame
            return postpone and 2.9 or 0
        end
        handlers[3] = function() error("handler broke") end
    )"));
    Connect();
    server.Send(Frames({1}));
    EXPECT_TRUE(Sees("e1 1"));
    EXPECT_TRUE(Sees("1"));
    server.Send(Frames({3, 2}));
    server.Close();
    ASSERT_TRUE(WaitUntilClosed());
    ASSERT_TRUE(lua.Run("postpone = false"));
    EXPECT_TRUE(Sees("1 3 2 e2"));
    EXPECT_EQ(log.Count("UELuaSession Process Exception: id = 3 : "), 1);
    EXPECT_EQ(log.Count("Process Exception"), 1);
    EXPECT_EQ(lua.Eval<int>("kept:get_capacity()"), 0);
}

TEST_F(Link, ALoneByteLeftToSendGoesOutOnItsOwn) {
    Connect();
    ASSERT_TRUE(Sees("e1"));
    const Ref<IO::Session> live = link->session();
    const std::string frame = Frame{1, "payload"}.Encode();
    const auto queue = [&](const std::string& bytes) {
        const std::lock_guard lock(live->ilock);
        live->obuffer.Append(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    };
    queue(frame.substr(0, 1));
    EXPECT_TRUE(RunUntil([&] {
        const std::lock_guard lock(live->ilock);
        return live->obuffer.get_size() == 0;
    }));
    queue(frame.substr(1));
    EXPECT_EQ(server.Receive().type, 1u);
}

TEST_F(Link, ScriptsReachTheManagerAndTheRestOfTheLink) {
    Connect();
    ASSERT_TRUE(Sees("e1"));
    ASSERT_TRUE(lua.Run(R"(
        local Link = VORN.VornLinkClient
        assert(Link.EVENT_ABORTSESSION == 3 and Link.EVENT_PINGRETURN == 4 and Link.EVENT_DISCONNECT == 5)
        assert(link:Identification() == "VornLinkClient" and link.HostName == "localhost" and link.Port == port)
        link.idZone = 7
        assert(link.idZone == 7)
        local answer = VORN.ResponseParam()
        answer.accountname, answer.response = "hero", VORN.Common.Octets.New("x")
        assert(answer.accountname == "hero" and answer.response:get_size() == 1)

        session = link.session
        assert(link:GetCurState(session) and link:Send(session, VORN.KeepAlive.New()))
        link.OutKeyUpdated = true
        link:Update()
        link:Detach()
    )"));
    EXPECT_EQ(server.Receive().type, 97u);
    EXPECT_EQ(server.Receive().type, 116u);

    const Ref<IO::Session> closing = link->session();
    ASSERT_TRUE(lua.Run("assert(link:CloseSession(session))"));
    ASSERT_TRUE(WaitUntilClosed());
    // The link forgets its session before the manager lets it go.
    ASSERT_TRUE(RunUntil([&] { return !link->GetCurState(closing); }));
    ASSERT_TRUE(lua.Run(R"(
        assert(not link:GetCurState(session) and not link:CloseSession(session) and not link:Send(session, VORN.KeepAlive.New()))
        assert(link:ConnectTo("localhost", port) and link.LinkState == VORN.VornLinkClient.CLOSED)
    )"));
    server.Accept();
    EXPECT_TRUE(Sees(""));
    EXPECT_FALSE(log.Contains("IOCallback EVENT_DELSESSION"));
}

TEST_F(Link, AHandlerMayEmptyTheQueuesThatAreBeingWalked) {
    ASSERT_TRUE(lua.Run("handlers[1] = function() if clean then link:CleanUnHandledProtocol() else return 2 end end"));
    Connect();
    for (int i = 0; i < 3; ++i)
        bridge->AddNewProtocol(1, Common::Octets(Bytes{1, 0}).to_OctetsStream());
    EXPECT_TRUE(Sees("e1 1 1 1"));
    ASSERT_TRUE(lua.Run("clean = true"));
    // It waits behind the postponed ones, and goes with them.
    bridge->AddNewProtocol(2, Common::Octets(Bytes{2, 0}).to_OctetsStream());
    EXPECT_TRUE(Sees("1"));
    EXPECT_TRUE(Sees(""));
}

TEST_F(Link, PostponedProtocolsComeAgainInTheirOrderAheadOfNewOnes) {
    ASSERT_TRUE(lua.Run(R"(
        offered = {}
        for type = 1, 3 do
            handlers[type] = function()
                if offered[type] then return 0 end
                offered[type] = true
                return 2
            end
        end
    )"));
    link->LinkState(VornLinkClient::CONNECTING);
    for (const uint8_t type : {1, 2})
        bridge->AddNewProtocol(type, Common::Octets(Bytes{type, 0}).to_OctetsStream());
    EXPECT_TRUE(Sees("1 2"));
    bridge->AddNewProtocol(3, Common::Octets(Bytes{3, 0}).to_OctetsStream());
    EXPECT_TRUE(Sees("1 2 3"));
    EXPECT_TRUE(Sees("3"));
}

TEST_F(Link, ATableWithoutHandlersTakesEveryProtocolUnreadAndAllBeforeTheClose) {
    bridge = New<UESession>(lua.Eval<LuaTable>("{}"));
    Connect();
    server.Send(Frames({1, 2}));
    server.Close();
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_TRUE(RunUntil([&] {
        bridge->Tick();
        return ReceivedBytes::Waiting() == 0;
    }));
    EXPECT_FALSE(log.Contains("Process Exception"));
}

TEST_F(Link, ProtocolsWaitWhileTheLinkIsClosedOrTheClientLeavesButEventsDoNot) {
    RUDavado::UEMainFrame::CreateInstance();
    const Ref<RUDavado::UEMainFrame> frame = RUDavado::UEMainFrame::Get();
    bridge->AddNewProtocol(1, Common::Octets(Bytes{1, 0}).to_OctetsStream());
    bridge->NetworkCallback(nullptr, VornLinkClient::EVENT_ABORTSESSION);
    const struct {
        int linkState;
        RUDavado::UEMainFrame::LOGOUT_TYPE logout;
        const char* seen;
    } cases[] = {
        {VornLinkClient::CLOSED, RUDavado::UEMainFrame::LOGOUT_TYPE::NONE, "e3"},
        {VornLinkClient::CONNECTED, RUDavado::UEMainFrame::LOGOUT_TYPE::EXIT, ""},
        {VornLinkClient::CONNECTING, RUDavado::UEMainFrame::LOGOUT_TYPE::RECONNECT, "1"},
    };
    for (const auto& [linkState, logout, seen] : cases) {
        lua.Set("state", linkState);
        ASSERT_TRUE(lua.Run("link.LinkState = state"));
        frame->LogoutType(logout);
        EXPECT_TRUE(Sees(seen)) << linkState;
    }
    frame->LogoutType(RUDavado::UEMainFrame::LOGOUT_TYPE::NONE);

    // Every event that waits comes at the next tick, in its order.
    bridge->NetworkCallback(nullptr, VornLinkClient::EVENT_ADDSESSION);
    bridge->NetworkCallback(nullptr, VornLinkClient::EVENT_ABORTSESSION);
    bridge->Tick();
    EXPECT_EQ(lua.Eval<std::string>("table.concat(seen, ' ')"), "e1 e3");
}

TEST_F(Link, FramesWithoutABridgeWaitForTheNextOne) {
    Connect();
    bridge->Release();
    link->OnRecvProtocol(link->session(), 2, Common::Octets(Bytes{2, 0}).to_OctetsStream());
    // Neither a session that is not the link's nor an empty frame is kept.
    link->OnRecvProtocol(New<IO::Session>(link), 3, Common::Octets(Bytes{3, 0}).to_OctetsStream());
    link->OnRecvProtocol(link->session(), 1, nullptr);
    // The released bridge hears of events no more.
    bridge->NetworkCallback(nullptr, VornLinkClient::EVENT_ABORTSESSION);
    bridge->Tick();
    bridge = New<UESession>(lua.Eval<LuaTable>("game"));
    EXPECT_TRUE(Sees(""));
    server.Send(Frames({1}));
    EXPECT_TRUE(Sees("2 1"));
    EXPECT_FALSE(log.Contains("Process Exception"));

    // An old bridge released after the next one was made leaves the next one in use.
    const Ref<UESession> next = New<UESession>(lua.Eval<LuaTable>("game"));
    bridge->Release();
    bridge = next;
    server.Send(Frames({3}));
    EXPECT_TRUE(Sees("3"));
}

TEST_F(Link, ReconnectsLeaveOneWorkerNoEventAndNoDescriptor) {
    const auto openDescriptors = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    ASSERT_TRUE(lua.Run("handlers[3] = function() link:Disconnect() end"));
    link->Disconnect();
    const auto descriptors = openDescriptors();

    for (int round = 0; round < 2; ++round) {
        Connect();
        link->OutKeyUpdated(true);
        // More than the server takes before it reads: a replaced connection drops it and closes at once.
        ASSERT_TRUE(lua.Run("for _ = 1, 200 do Send(1, VORN.Common.Octets.New(string.rep('l', 60000))) end"));
        const Weak<IO::Session> replaced = link->session();
        ASSERT_TRUE(link->Connect("127.0.0.1", server.Port()));
        EXPECT_FALSE(link->OutKeyUpdated());
        EXPECT_TRUE(RunUntil([&] { return !replaced; }));
        EXPECT_EQ(ThreadPool::ThreadCount(), 1);

        server.Accept();
        server.Send(Frames({3}));
        EXPECT_TRUE(Sees("e1 e1 3"));
        EXPECT_TRUE(server.SeesClose());
        EXPECT_TRUE(Sees(""));
        EXPECT_EQ(link->LinkState(), VornLinkClient::CLOSED);
        EXPECT_EQ(ThreadPool::ThreadCount(), 0);
    }
    server.Close();
    EXPECT_EQ(openDescriptors(), descriptors);
    EXPECT_FALSE(log.Contains("linkState != LinkState.CLOSED"));
    EXPECT_FALSE(log.Contains("did not go out"));
}

TEST_F(Link, AnIdleWorkerDoesNotSpin) {
    Connect();
    link->Disconnect();
    EXPECT_TRUE(server.SeesClose());
    Connect();
    const std::clock_t before = std::clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 10);
}

TEST_F(Link, AFailedConnectLeavesTheStateAtConnecting) {
    const uint16_t closedPort = Testing::LoopbackServer().Port();
    EXPECT_FALSE(link->Connect("127.0.0.1", closedPort));
    EXPECT_TRUE(log.Contains(fmt::format("Cannot connect to 127.0.0.1:{}: Connection refused", closedPort)));
    EXPECT_FALSE(link->Connect("", closedPort));
    EXPECT_TRUE(log.Contains("hostAddresses is null "));
    EXPECT_TRUE(lua.Run("VORN.IO.State.InitState = nil assert(not link:Connect('127.0.0.1', port))"));
    link->Disconnect();
    EXPECT_EQ(link->LinkState(), VornLinkClient::CONNECTING);
    EXPECT_TRUE(Sees(""));
}

TEST_F(Link, AHostWhoseFirstAddressRefusesIsReachedAtTheNext) {
    // "localhost" is 127.0.0.1 and then ::1, and only the second listens on this port.
    std::unique_ptr<Testing::LoopbackServer> listening;
    try {
        listening = std::make_unique<Testing::LoopbackServer>(true);
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "This machine has no IPv6 loopback.";
    }
    Testing::LoopbackServer& overIpv6 = *listening;
    ASSERT_TRUE(link->Connect("localhost", overIpv6.Port()));
    overIpv6.Accept();
    EXPECT_TRUE(
        log.Contains(fmt::format("ipaddress =::1 manager.Port ={} AddressFamily=InterNetworkV6", overIpv6.Port())));
    EXPECT_TRUE(Sees("e1"));
    overIpv6.Send(Frames({1}));
    EXPECT_TRUE(Sees("1"));
    link->Disconnect();
    EXPECT_TRUE(overIpv6.SeesClose());
}

TEST_F(Link, ASocketThatCannotBeMadeIsLoggedAndNoConnectionIsTried) {
    const uint16_t closedPort = Testing::LoopbackServer().Port();
    rlimit kept{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &kept), 0);
    // The lowest free descriptor becomes the limit, so no new one can be had.
    const int lowest = open("/dev/null", O_RDONLY);
    ASSERT_GE(lowest, 0);
    close(lowest);
    rlimit none = kept;
    none.rlim_cur = static_cast<rlim_t>(lowest);
    // Taken first: without a free descriptor the undefined-behaviour checker cannot test an object's type.
    VornLinkClient& client = *link;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool connected = client.Connect("127.0.0.1", closedPort);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &kept), 0);
    EXPECT_FALSE(connected);
    EXPECT_EQ(log.Count("Create Scoket,AddressFamily.InterNetwork e:"), 1);
    link->Disconnect();
}

TEST_F(Link, AFloodWhileTheGameIsBusyIsCutOffAtTheLimitAndTheNextConnectionWorks) {
    Connect();
    server.Send(Frame{1, "challenge"}.Encode());
    ASSERT_TRUE(Sees("e1 1"));
    const int64_t before = Resident::Now();
    Resident::ForgetPeak();

    // The game does not tick while the server floods.
    const std::string flood = Frame{1000, std::string(IO::Session::kLongestPayloadReceived, 'f')}.Encode();
    int sent = 0;
    std::thread flooding([&] { sent = server.Flood(flood); });
    EXPECT_TRUE(RunUntil([&] { return !link->session(); }));
    flooding.join();
    const int64_t peak = Resident::Peak();
    EXPECT_LE(ReceivedBytes::Waiting(), ReceivedBytes::Limit());
    EXPECT_EQ(log.Count("pass the limit of 67108864 bytes (VornLinkClient.WaitingBytesLimit)"), 1);
    EXPECT_EQ(log.Count("Session OnRecv Exception!"), 1);

    std::string seen;
    RunUntil([&] {
        bridge->Tick();
        seen = lua.Eval<std::string>("table.concat(seen, ' ')");
        return seen.ends_with("e2");
    });
    EXPECT_THAT(seen, testing::MatchesRegex("(1000 )+e2")) << "frames before the limit still come, then the close";
    EXPECT_LT(std::ranges::count(seen, ' '), sent) << "so the flood did not all arrive";
    EXPECT_EQ(ReceivedBytes::Waiting(), 0);
    if (kMeasuresMemory)
        EXPECT_LT(peak - before, ReceivedBytes::Limit() + kLinkMarginBytes) << before << " to " << peak;

    lua.Eval("seen = {} return nil");
    Connect();
    server.Send(Frames({2}));
    EXPECT_TRUE(Sees("e1 2"));

    // A frame of 1,000 bytes takes 1,024 and its bookkeeping, so the second passes this limit while the first still
    // waits: the game does not tick until the link has closed, or it could handle the first before the second came.
    ASSERT_TRUE(lua.Run("VORN.VornLinkClient.WaitingBytesLimit = 2000"));
    EXPECT_EQ(ReceivedBytes::Limit(), 2000);
    server.Send(Frame{1000, std::string(1000, 'x')}.Encode() + Frame{1000, std::string(1000, 'y')}.Encode());
    EXPECT_TRUE(WaitUntilClosed());
    EXPECT_TRUE(Sees("1000 e2"));
    EXPECT_TRUE(log.Contains("pass the limit of 2000 bytes"));
}

TEST_F(Link, WhatAFloodOfTinyFramesTookComesBackAfterTheClose) {
    // Each frame is mostly bookkeeping, so that the limit is reached with a great many small blocks.
    const std::string flood = Frame{1000, "t"}.Encode();
    // Only memory needs the full limit. Without it, a sixteenth of the millions of frames takes the same path, which
    // the sanitizers would otherwise slow past what a wait for the close allows.
    if (!kMeasuresMemory)
        VornLinkClient::WaitingBytesLimit(ReceivedBytes::kDefaultLimit / 16);
    int64_t before = 0;
    std::vector<int64_t> after;
    for (int round = 0; round < 10; ++round) {
        lua.Eval("seen = {} return nil");
        Connect();
        server.Send(Frame{1, "challenge"}.Encode());
        ASSERT_TRUE(Sees("e1 1"));
        lua.State().CollectGarbage();
        if (round == 0)
            before = Resident::Now();
        std::thread flooding([&] { server.Flood(flood); });
        EXPECT_TRUE(RunUntil([&] { return !link->session(); }));
        flooding.join();
        EXPECT_TRUE(RunUntil([&] {
            bridge->Tick();
            return lua.Eval<std::string>("seen[#seen]") == "e2";
        }));
        lua.Eval("seen = {} return nil");
        lua.State().CollectGarbage();
        bridge->Tick();
        after.push_back(Resident::Now() - before);
    }
    // What stays is what the allocator keeps for the next: it does not add up from one flood to the next.
    if (kMeasuresMemory) {
        EXPECT_LT(std::ranges::max(after), kFloodKeptBytes) << testing::PrintToString(after);
        EXPECT_LT(after.back(), after.front() + kUncollectedBytes) << testing::PrintToString(after);
    }
}

TEST_F(Link, FourFramesOfSixteenMillionBytesWithinOneTickPassTheLimit) {
    Connect();
    ASSERT_TRUE(Sees("e1"));
    // Each takes 16 MiB and its bookkeeping, so the fourth passes 64 MiB while the game has not ticked since the first.
    const std::string frame = Frame{1000, std::string(16'000'000, 'f')}.Encode();
    server.Send(frame + frame + frame + frame);
    EXPECT_TRUE(WaitUntilClosed());
    EXPECT_TRUE(Sees("1000 1000 1000 e2"));
    EXPECT_EQ(log.Count("pass the limit of 67108864 bytes (VornLinkClient.WaitingBytesLimit)"), 1);
}

TEST_F(Link, APeerThatReadsNothingIsCutOffAtTheUnsentLimitAndTheNextConnectionWorks) {
    EXPECT_EQ(VornLinkClient::UnsentBytesLimit(), IO::Session::kDefaultUnsentLimit);
    ASSERT_TRUE(lua.Run("VORN.VornLinkClient.UnsentBytesLimit = 8 * 1024 * 1024"));
    // The server accepts, and then takes nothing.
    Connect();
    ASSERT_TRUE(Sees("e1"));
    link->OutKeyUpdated(true);
    const int64_t before = Resident::Now();
    Resident::ForgetPeak();
    // Fifty frames a tick, as a game that sends a large upload would. Its own streams go back between the ticks.
    ASSERT_TRUE(lua.Run(R"(
        local payload = VORN.Common.Octets.New(string.rep("q", 60000))
        queued, refusedAfter = 0, 0
        function SendSome()
            for _ = 1, 50 do
                if Send(1, payload) then
                    assert(refusedAfter == 0, "a send after the first refusal went through")
                    queued = queued + 1
                else
                    refusedAfter = refusedAfter + 1
                end
            end
            collectgarbage()
        end
    )"));
    for (int tick = 0; tick < 40; ++tick) {
        ASSERT_TRUE(lua.Run("SendSome()"));
        RunFrames();
    }
    ASSERT_TRUE(lua.Run("assert(not link:SendProtocol(VORN.KeepAlive.New()))"));
    ASSERT_TRUE(WaitUntilClosed());
    const int64_t peak = Resident::Peak();
    // Each takes 64 KiB and its bookkeeping; the socket and its buffer took a few more before the queue filled.
    EXPECT_GE(lua.Eval<int>("queued"), 127);
    EXPECT_LT(lua.Eval<int>("queued"), 1000);
    EXPECT_GT(lua.Eval<int>("refusedAfter"), 0);
    EXPECT_EQ(log.Count("would pass the limit of 8388608 bytes (VornLinkClient.UnsentBytesLimit)"), 1);
    EXPECT_EQ(log.Count("session.closing ~~~~ channel.Close !"), 1);
    EXPECT_TRUE(Sees("e2")) << "the game hears of it as of any lost connection";
    EXPECT_EQ(link->LinkState(), VornLinkClient::CLOSED);
    if (kMeasuresMemory)
        EXPECT_LT(peak - before, VornLinkClient::UnsentBytesLimit() + 32 * kMegabyte) << before << " to " << peak;

    Connect();
    ASSERT_TRUE(lua.Run("assert(Send(2, VORN.Common.Octets.New('again')))"));
    EXPECT_EQ(server.Receive().payload, "again");
    server.Send(Frames({1}));
    EXPECT_TRUE(Sees("e1 1"));
}

TEST_F(Link, APeerThatReadsAllIsSentManyTimesTheUnsentLimitOverOneSession) {
    ASSERT_TRUE(lua.Run("VORN.VornLinkClient.UnsentBytesLimit = 256 * 1024"));
    Connect();
    ASSERT_TRUE(Sees("e1"));
    // A frame waits as 64 KiB and its bookkeeping, so three may wait at once; what has gone out no longer counts.
    lua.Set("large", std::string(60000, 'r'));
    for (int frame = 0; frame < 40; ++frame) {
        ASSERT_TRUE(lua.Eval<bool>("Send(1, VORN.Common.Octets.New(large))")) << frame;
        ASSERT_EQ(server.Receive().payload.size(), 60000u) << frame;
    }
    EXPECT_FALSE(log.Contains("UnsentBytesLimit"));
    EXPECT_TRUE(link->session());
}

TEST_F(Link, AServerThatReadsLateGetsEveryByteAndWhatItSendsDuringAManualCloseStillArrives) {
    Connect();
    server.HoldAtMost(64 << 10);
    ASSERT_TRUE(Sees("e1"));
    // Far more than the sockets hold, so that the close must wait for the server's reads.
    constexpr int kFrames = 400;
    ASSERT_TRUE(lua.Run(R"(
        for i = 1, 400 do assert(Send(1000 + i, VORN.Common.Octets.New(string.rep(string.char(i % 256), 5000)))) end
        assert(link:CloseSession(link.session))
    )"));
    // The close waits for what was queued, and reads on while it does: the poll task queues itself once a step.
    const int64_t stepsBefore = ThreadPool::TaskTotal();
    ASSERT_TRUE(RunUntil([&] { return ThreadPool::TaskTotal() > stepsBefore + 2; }));
    server.Send(Frames({1}));
    EXPECT_TRUE(Sees("1"));
    for (int frame = 1; frame <= kFrames; ++frame) {
        const Frame got = server.Receive();
        ASSERT_EQ(got.type, 1000u + frame);
        ASSERT_EQ(got.payload, std::string(5000, static_cast<char>(frame % 256))) << frame;
    }
    EXPECT_TRUE(server.SeesClose());
}

TEST_F(Link, AStreamThatUnpacksAThousandfoldIsCutOffAtTheLimitToo) {
    Connect();
    ASSERT_TRUE(lua.Run("link.isKey = VORN.Common.Octets.New('key') link:SetInKeyExchange(true)"));
    server.EncryptWith("key");
    ASSERT_TRUE(Sees("e1"));
    const int64_t before = Resident::Now();
    Resident::ForgetPeak();
    const std::string compressed = CompressedRepeats(6);
    ASSERT_LT(compressed.size(), 100'000u);
    server.SendAsCompressed(compressed);
    EXPECT_TRUE(WaitUntilClosed());
    const int64_t peak = Resident::Peak();
    // Each frame of 16 MiB takes exactly that, so three fit.
    EXPECT_TRUE(Sees("1000 1000 1000 e2"));
    EXPECT_EQ(log.Count("pass the limit of 67108864 bytes"), 1);
    if (kMeasuresMemory)
        EXPECT_LT(peak - before, ReceivedBytes::Limit() + kLinkMarginBytes) << before << " to " << peak;
}

TEST_F(Link, MemoryComesBackAfterABurstWithinTheLimit) {
    // Whole 4 MiB frames, and frames of 64 KiB, which take twice their size: below the limit either way.
    const struct {
        size_t payload;
        int count;
    } bursts[] = {{4 * kMegabyte, 5}, {64 << 10, 200}};
    for (const auto& [payload, count] : bursts) {
        lua.Eval("seen = {} return nil");
        Connect();
        ASSERT_TRUE(Sees("e1"));
        RunFrames();
        const int64_t before = Resident::Now();
        std::string burst;
        for (int i = 0; i < count; ++i)
            burst += Frame{1000, std::string(payload, static_cast<char>(i))}.Encode();
        server.Send(burst);
        // Each takes its payload rounded up to a power of two: twice the payload.
        const int64_t waiting = count * (2 * static_cast<int64_t>(payload) + ReceivedBytes::kBookkeepingBytes);
        ASSERT_TRUE(RunUntil([&] { return ReceivedBytes::Waiting() == waiting; })) << ReceivedBytes::Waiting();
        EXPECT_TRUE(RunUntil([&] {
            bridge->Tick();
            return lua.Eval<int>("#seen") == count;
        })) << payload;
        lua.State().CollectGarbage();
        EXPECT_EQ(ReceivedBytes::Waiting(), 0) << payload;
        EXPECT_LE(RUDavado::OctetsStreamPool::IdleBytes(), RUDavado::OctetsStreamPool::kMostIdleBytes);
        bridge->Tick();
        if (kMeasuresMemory)
            EXPECT_LT(Resident::Now() - before, 50 * kMegabyte)
                << payload << ": " << before << " to " << Resident::Now();
        link->Disconnect();
    }
}

/// As the sample's session table: each payload is unpacked into a stream of its own, which the collector alone frees.
constexpr char kSampleGame[] = R"(
    sample = {}
    function sample:OnNetworkEvent(code) seen[#seen + 1] = "e" .. code end
    function sample:ProcessProtocol(type, frame)
        frame:uncompact_uint32()
        local payload = frame:unmarshal_OctetsStream()
        seen[#seen + 1] = payload:unmarshal_byte()
        return 0
    end
)";

TEST_F(Link, LargeFramesThatTheScriptUnpacksComeBackPlainOrCompressed) {
    ASSERT_TRUE(lua.Run(kSampleGame));
    bridge = New<UESession>(lua.Eval<LuaTable>("sample"));
    const std::string plain = Frame{1000, std::string(8'000'000, 'p')}.Encode();
    // 16 MiB each: four would not fit below the limit at once.
    const std::string compressed = CompressedRepeats(1);
    for (const bool keyed : {false, true}) {
        lua.Eval("seen = {} return nil");
        Connect();
        if (keyed) {
            ASSERT_TRUE(lua.Run("link.isKey = VORN.Common.Octets.New('key') link:SetInKeyExchange(true)"));
            server.EncryptWith("key");
        }
        ASSERT_TRUE(Sees("e1"));
        const LuaTable seen = lua.Eval<LuaTable>("seen");
        lua.State().CollectGarbage();
        RunFrames();
        const int64_t before = Resident::Now();
        Resident::ForgetPeak();
        // A server that sends as fast as the game takes its frames: 320 MB, which the script unpacks.
        const int frames = keyed ? 20 : 40;
        for (int sent = 0; sent < frames; ++sent) {
            keyed ? server.SendAsCompressed(compressed) : server.Send(plain);
            // Read without a chunk of script, which would make garbage of its own and so run the collector.
            ASSERT_TRUE(RunUntil([&] {
                bridge->Tick();
                return seen.Length() == sent + 1;
            })) << sent;
        }
        const int64_t peak = Resident::Peak();
        server.Close();
        ASSERT_TRUE(RunUntil([&] {
            bridge->Tick();
            return lua.Eval<std::string>("seen[#seen]") == "e2";
        }));
        const int64_t after = Resident::Now();
        if (kMeasuresMemory) {
            EXPECT_LT(peak - before, ReceivedBytes::Limit() + kLinkMarginBytes) << before << " to " << peak;
            EXPECT_LT(after - before, kUncollectedBytes) << keyed << ": " << before << " to " << after;
        }
    }
}

TEST_F(Link, TheStreamsOfRefusedSendsComeBack) {
    // Without a connection every send is refused, and the script makes a stream of 64 KiB for each.
    ASSERT_TRUE(lua.Run(R"(
        local payload = VORN.Common.Octets.New(string.rep("q", 60000))
        refused = 0
        function SendSome(count)
            for _ = 1, count do
                if not Send(1, payload) then refused = refused + 1 end
            end
        end
    )"));
    // Called without a chunk of script, which would make garbage of its own and so run the collector.
    const LuaFunction sendSome = lua.Eval<LuaFunction>("SendSome");
    // 320 MiB of streams in all: fifty a tick, or all in one call.
    for (const int perCall : {50, 5000}) {
        lua.Eval("refused = 0 return nil");
        lua.State().CollectGarbage();
        const int64_t before = Resident::Now();
        Resident::ForgetPeak();
        for (int sent = 0; sent < 5000; sent += perCall) {
            ASSERT_FALSE(sendSome.TryInvoke({perCall}).error);
            RunFrames();
        }
        const int64_t peak = Resident::Peak();
        const int64_t after = Resident::Now();
        EXPECT_EQ(lua.Eval<int>("refused"), 5000);
        if (kMeasuresMemory) {
            EXPECT_LT(peak - before, VornLinkClient::UnsentBytesLimit() + kLinkMarginBytes)
                << perCall << ": " << before << " to " << peak;
            EXPECT_LT(after - before, kUncollectedBytes) << perCall << ": " << before << " to " << after;
        }
    }
}

TEST_F(Link, FramesMadeOnAWorkerComeBackAfterTheClientFreedALargeBlock) {
    Connect();
    ASSERT_TRUE(Sees("e1"));
    // A large block elsewhere in the client, a level's data say, comes and goes first. Left to itself, the allocator
    // takes that as a reason to keep what is freed later. Then a worker makes five frames of 4 MiB as the link's
    // worker cuts them, and the main thread handles them.
    {
        char* const volatile block = static_cast<char*>(std::malloc(32 * kMegabyte - 8192));
        ASSERT_NE(block, nullptr);
        block[0] = 1;
        std::free(block);
    }
    int64_t before = 0;
    std::vector<Ref<Common::OctetsStream>> frames;
    std::vector<std::unique_ptr<char[]>> blocks;
    std::thread([&] {
        // An earlier burst on this heap, which was handed back, leaves room in its middle that is not resident: 48 MiB
        // of blocks too small for pages of their own, under one that stays.
        blocks.reserve(769);
        for (int i = 0; i < 768; ++i)
            blocks.push_back(std::make_unique_for_overwrite<char[]>(64 << 10));
        for (std::unique_ptr<char[]>& block : blocks)
            std::fill_n(block.get(), 64 << 10, 'b');
        blocks.push_back(std::make_unique<char[]>(64));
        blocks.erase(blocks.begin(), blocks.end() - 1);
        malloc_trim(0);
        before = Resident::Now();
        const Common::Octets payload(Bytes(4 * kMegabyte, 'x'));
        for (int i = 0; i < 5; ++i) {
            const Ref<Common::OctetsStream> frame = RUDavado::OctetsStreamPool::Get(1000, payload);
            frame->compact_uint32(1000).marshal_Octets(payload);
            ASSERT_TRUE(ReceivedBytes::Charge(*frame));
            frames.push_back(frame);
        }
    }).join();
    ASSERT_EQ(frames.size(), 5u);
    const int64_t held = Resident::Now() - before;
    for (const Ref<Common::OctetsStream>& frame : std::exchange(frames, {}))
        RUDavado::OctetsStreamPool::Release(frame);
    bridge->Tick();
    // The frames were cut from that room; the frame's end hands it back.
    RunFrames();
    if (kMeasuresMemory)
        EXPECT_LT(Resident::Now() - before, 4 * kMegabyte)
            << "held " << held << ", " << before << " to " << Resident::Now();
}

/// `DAVADO_DISCONNECT_CYCLES=500` runs as many cycles, in about a minute: each disconnect waits at least 0.1 s.
TEST_F(Link, DisconnectSendsWhatWasQueuedFirst) {
    const char* cyclesSetting = std::getenv("DAVADO_DISCONNECT_CYCLES");
    const int cycles = cyclesSetting ? std::atoi(cyclesSetting) : 20;
    const std::string large(60000, 'l');
    lua.Set("large", large);
    for (int cycle = 0; cycle < cycles; ++cycle) {
        Connect();
        lua.Set("cycle", cycle);
        ASSERT_TRUE(lua.Run(R"(
            assert(Send(1, VORN.Common.Octets.New("hello " .. cycle)))
            assert(Send(2, VORN.Common.Octets.New(large)) and Send(3, VORN.Common.Octets.New("bye")))
            link:Disconnect())"));
        std::string received;
        for (int frame = 0; frame < 3; ++frame) {
            const Frame got = server.Receive();
            received += fmt::format("{}:{} ", got.type, got.type == 2 ? got.payload.size() : 0);
            if (got.type == 1)
                ASSERT_EQ(got.payload, fmt::format("hello {}", cycle));
        }
        ASSERT_EQ(received, "1:0 2:60000 3:0 ") << "cycle " << cycle;
        ASSERT_TRUE(server.SeesClose()) << "cycle " << cycle;
    }
    EXPECT_FALSE(log.Contains("linkState != LinkState.CLOSED"));

    // A server that takes nothing more holds the close up only for the flush's time.
    Connect();
    ASSERT_TRUE(lua.Run("for _ = 1, 200 do assert(Send(2, VORN.Common.Octets.New(large))) end"));
    link->Disconnect();
    EXPECT_EQ(log.Count("what was queued before the close did not go out within 2 s"), 1);
    EXPECT_EQ(link->LinkState(), VornLinkClient::CLOSED);
    EXPECT_FALSE(log.Contains("linkState != LinkState.CLOSED"));
    bridge->Tick();
    EXPECT_THAT(lua.Eval<std::string>("table.concat(seen, ' ')"), testing::Not(testing::HasSubstr("e2")));
}

TEST_F(Link, AScriptCallbackRunsOnlyOnTheMainThreadAndAnEmptyKeyIsRefused) {
    ASSERT_TRUE(lua.Run("link:Attach(function(session, code) last = code return 0 end)"));
    Connect();
    EXPECT_EQ(lua.Eval<int>("last"), VornLinkClient::EVENT_ADDSESSION);
    EXPECT_THAT(lua.ErrorOf("link:SetOutKeyExchange(true)"), testing::HasSubstr("cannot be empty"));
    ASSERT_TRUE(lua.Run("assert(link:SendProtocol(VORN.KeepAlive.New()))"));
    EXPECT_EQ(server.Receive().type, 97u);

    server.Close();
    while (link->session())
        std::this_thread::yield();
    EXPECT_EQ(lua.Eval<int>("last"), VornLinkClient::EVENT_ADDSESSION);
    RunFrames();
    EXPECT_EQ(lua.Eval<int>("last"), VornLinkClient::EVENT_DELSESSION);
    for (const char* line : {"IOCallback EVENT_ADDSESSION, Thread: ", "IOCallback EVENT_DELSESSION, Thread: "})
        EXPECT_EQ(log.Count(line), 1) << line;
}

TEST_F(Link, AServerWhoseFramesAllFailInTheHandlerDoesNotFillTheLog) {
    // As the sample's handlers do when a payload is shorter than they read.
    ASSERT_TRUE(lua.Run("handlers[1000] = function(payload) return payload:to_OctetsStream():unmarshal_int() end"));
    const auto reports = [&] { return log.Count("UELuaSession Process Exception: id = 1000 : "); };
    Connect();
    std::string frames;
    for (int i = 0; i < 5000; ++i)
        frames += Frame{1000, ""}.Encode();
    server.Send(frames);
    EXPECT_TRUE(RunUntil([&] {
        bridge->Tick();
        return lua.Eval<int>("#seen") == 5001;
    }));
    lua.Eval("seen = {} return nil");
    EXPECT_EQ(reports(), 20) << "only so many a minute in full, each with its traces";
    EXPECT_FALSE(log.Contains("were not logged"));

    // The count comes once the minute is over, and with a new minute reports are written again.
    Time::Advance(60);
    bridge->Tick();
    EXPECT_EQ(log.Count("UELuaSession Process Exception: 4980 more in the last minute were not logged"), 1);
    server.Send(Frame{1000, ""}.Encode());
    EXPECT_TRUE(Sees("1000"));
    EXPECT_EQ(reports(), 21);
    EXPECT_EQ(log.Count("were not logged"), 1);
}

} // namespace
} // namespace VORN
