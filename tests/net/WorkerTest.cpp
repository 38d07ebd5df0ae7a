/*
 * Runs tests of the worker pool, the task that hands a received protocol to its manager, the
 * second-based clock and the route tracer. The pool, the clock, IO::State::InitState and the
 * simulated network are static, so a test must leave them as the next one expects: threads shut
 * down, state and hook reset. Work done on other threads is awaited with RunUntil, and results are
 * then read from atomics, the captured log or the tracer's list. Route tests replace the network
 * by a function that answers from the time to live; the last one sends real echoes to the loopback
 * address.
 */
#include "net/TraceRoute.h"
#include "net/common/ThreadPool.h"
#include "net/io/ProtocolException.h"
#include "net/io/Session.h"
#include "net/io/State.h"
#include "net/io/Task.h"
#include "net/io/VornManager.h"
#include "support/HostTest.h"

namespace VORN::Common {
namespace {

using testing::ElementsAre;

// Lets a lambda be queued as a Runnable. Lambdas here that capture by reference need their locals
// to outlive the task, so the tests wait for the result or shut the pool down before returning.
class Action : public Runnable {
public:
    explicit Action(std::function<void()> action) : mAction(std::move(action)) {}
    void run() override { mAction(); }

private:
    std::function<void()> mAction;
};

using Worker = Testing::HostTest;

TEST_F(Worker, OutlivesAFailingTaskAndLeavesOnShutDown) {
    // Atomic because a pool thread writes it while the test thread polls it.
    std::atomic<bool> ran = false;
    // The pool is shared by the whole process; a thread left over from another test could serve
    // the tasks and hide the loss of this worker.
    ASSERT_EQ(ThreadPool::ThreadCount(), 0);
    ThreadPool::AddThread();
    EXPECT_TRUE(log.Contains("Start thread1"));
    // Two unrelated exception types come first. With a single worker, the third task can run only
    // if that thread outlived both of them.
    ThreadPool::AddTask(New<Action>([] { throw Error("task broke"); }));
    ThreadPool::AddTask(New<Action>([] { throw std::out_of_range("index past the end"); }));
    ThreadPool::AddTask(New<Action>([&] { ran = true; }));
    EXPECT_TRUE(RunUntil([&] { return ran.load(); }));
    EXPECT_TRUE(log.Contains("index past the end"));
    const std::string errors = log.Errors();
    // The message has to come before the first stack line. If the message were missing, find would
    // give npos, the largest size_t, and the comparison would fail.
    EXPECT_LT(errors.find("task broke"), errors.find("  at ")) << "the message, then where it was raised";
    ThreadPool::ShutDown();
    EXPECT_EQ(ThreadPool::ThreadCount(), 0);
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "ShutDown thread pool !!! "), 1);
}

TEST_F(Worker, CountsWhatItIsGivenDropsWhatWaitsAtAShutDownAndLeavesOnlyAsOftenAsThereAreWorkers) {
    EXPECT_ANY_THROW(ThreadPool::AddTask(nullptr));
    // The total runs on across tests, so only the difference is checked.
    const int64_t total = ThreadPool::TaskTotal();
    // Moves the clock well past earlier additions, so a TimeLastAdd that this AddTask did not
    // renew would lie below the value read next.
    WatchDog::Advance(100);
    const int64_t before = WatchDog::GetTime();
    std::atomic<bool> stale = false;
    // No thread exists yet, so the task can only wait in the queue until the shut-down.
    ThreadPool::AddTask(New<Action>([&] { stale = true; }));
    EXPECT_EQ(ThreadPool::TaskTotal(), total + 1);
    EXPECT_GE(ThreadPool::TimeLastAdd(), before);
    EXPECT_LE(ThreadPool::TimeLastAdd(), WatchDog::GetTime());
    ThreadPool::ShutDown();

    // Asked twice, the one worker leaves once, also when it waits for work; the next one stays.
    ThreadPool::AddThread();
    std::atomic<bool> served = false;
    ThreadPool::AddTask(New<Action>([&] { served = true; }));
    // Shows that the worker is up and has finished its task before it is asked to leave.
    ASSERT_TRUE(RunUntil([&] { return served.load(); }));
    ThreadPool::RemoveThread();
    ThreadPool::RemoveThread();
    ASSERT_TRUE(RunUntil([] { return ThreadPool::ThreadCount() == 0; }));
    std::atomic<bool> ran = false;
    // A second removal request kept for later would take this new worker away, and the count of 1
    // below would fail.
    ThreadPool::AddThread();
    ThreadPool::AddTask(New<Action>([&] { ran = true; }));
    EXPECT_TRUE(RunUntil([&] { return ran.load(); }));
    EXPECT_FALSE(stale) << "it was queued before the shut-down";
    EXPECT_EQ(ThreadPool::ThreadCount(), 1);
    ThreadPool::ShutDown();
}

/// Refuses type 1 as a protocol error, and fails otherwise.
class Refusing : public IO::VornManager {
public:
    std::string Identification() const override { return "Refusing"; }
    void Update() override {}
    void OnRecvProtocol(const Ref<IO::Session>&, uint32_t id, const Ref<OctetsStream>&) override {
        if (id == 1)
            throw IO::ProtocolException("refused");
        throw Error("broke");
    }

protected:
    void OnAddSession(const Ref<IO::Session>&) override {}
    void OnDelSession(const Ref<IO::Session>&) override {}
};

TEST_F(Worker, AProtocolErrorOfTheHandOffClosesTheSessionAndAnyOtherFailureGoesOn) {
    // Static state that the sessions of this test run with; it is reset at the end so that it does
    // not reach later tests.
    IO::State::InitState = New<IO::State>(-1, List<int64_t>{});
    const Ref<Refusing> manager = New<Refusing>();
    // Gives each case a session of its own: the prototype is initialised, and its clone is what
    // the manager receives and the test inspects.
    const auto live = [&] {
        const Ref<IO::Session> prototype = New<IO::Session>(manager);
        prototype->InitSession();
        const Ref<IO::Session> session = As<IO::Session>(prototype->Clone());
        manager->AddSession(session);
        return session;
    };
    // One task object serves all three cases, so SetManager must replace whatever the previous
    // case left in it.
    const Ref<IO::Task> task = ThreadPool::GetRunnable();
    const Ref<IO::Session> refused = live();
    task->SetManager(manager, refused, 1, New<OctetsStream>());
    task->run();
    EXPECT_TRUE(refused->closing && refused->isCloseManually);
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "TaskRun Exception!"), 1);
    const std::string errors = log.Errors();
    const size_t reported = errors.find("TaskRun Exception!");
    // Both searches start at the report, so an earlier stack line or an earlier "refused" cannot
    // satisfy the order.
    EXPECT_LT(errors.find("  at ", reported), errors.find("refused", reported)) << "where it was raised, then why";

    const Ref<IO::Session> failing = live();
    // Id 2 raises a plain Error, which run lets out to its caller while the session stays open.
    task->SetManager(manager, failing, 2, New<OctetsStream>());
    EXPECT_THROW(task->run(), Error);
    EXPECT_FALSE(failing->closing);

    // Reset, it hands nothing to anyone.
    const Ref<IO::Session> forgotten = live();
    task->SetManager(manager, forgotten, 1, New<OctetsStream>());
    task->Reset();
    // Id 1 would have closed the session had the manager still been reached, so the open session
    // shows that Reset dropped the hand-off.
    EXPECT_ANY_THROW(task->run());
    EXPECT_FALSE(forgotten->closing);
    IO::State::InitState.Reset();
}

/// Counts how often it is told.
class Counting : public WatchDog::Observer {
public:
    void Update() override { ++told; }
    std::atomic<int> told = 0;
};

TEST_F(Worker, TheClockTellsItsObserversOnceASecondWhenAskedAndItsTimersCountWholeSeconds) {
    const Ref<Counting> observer = New<Counting>();
    WatchDog::Attach(observer);
    WatchDog::Advance(1);
    WatchDog::Update(false);
    EXPECT_EQ(observer->told, 0);
    // Unless the second turns between the two, a second asking tells no one.
    for (bool measured = false; !measured; WatchDog::Advance(1)) {
        // The pass counts only if the clock still shows this second after both updates; otherwise
        // the loop moves on a second and tries again.
        const int64_t second = WatchDog::GetTime();
        observer->told = 0;
        WatchDog::Update(true);
        WatchDog::Update(true);
        if ((measured = WatchDog::GetTime() == second))
            EXPECT_EQ(observer->told, 1);
    }
    // With start at 100, the reading must be 103 after the advance. If a real second also passed
    // it is 104, nothing is checked, and the loop measures anew.
    for (bool measured = false; !measured;) {
        const int64_t start = WatchDog::GetTime();
        const WatchDog timer;
        const int64_t atOnce = timer.Elapse();
        WatchDog::Advance(3);
        const int64_t later = timer.Elapse();
        if ((measured = WatchDog::GetTime() == start + 3)) {
            EXPECT_EQ(atOnce, 0);
            EXPECT_EQ(later, 3);
        }
    }
}

class RouteTrace : public Testing::HostTest {
protected:
    // The hook is static, and without this the simulated route would answer later tests as well.
    ~RouteTrace() override { Echo::simulatedNetwork = nullptr; }

    /// Router n is 10.0.0.n; the second never answers. A direct ping takes 7 ms.
    static void SimulateRoute(int hops) {
        Echo::simulatedNetwork = [hops](const EchoRequest& request) -> EchoReply {
            EXPECT_EQ(request.payload, "trypingaddress");
            EXPECT_EQ(request.timeout, std::chrono::milliseconds(5000));
            EXPECT_EQ(request.dontFragment, request.timeToLive.has_value());
            // A direct ping has no time to live, so it counts as having enough to reach whatever
            // address it names.
            const int ttl = request.timeToLive.value_or(hops);
            if (ttl >= hops)
                return {EchoStatus::Success, request.target, request.timeToLive ? 50 : 7};
            // Tested after the target check, so on a route of two hops the second is the target
            // and does answer.
            if (ttl == 2)
                return {EchoStatus::TimedOut, {}};
            return {EchoStatus::TtlExpired, {IpFamily::V4, {10, 0, 0, static_cast<uint8_t>(ttl)}}, 50};
        };
    }

    static std::vector<std::string> Describe(const List<TracertInfo>& nodes) {
        std::vector<std::string> lines;
        for (const TracertInfo& node : nodes)
            lines.push_back(
                fmt::format("{} {} {}", node.IP.ToString(), EchoStatusName(node.IPState), node.RoundTripTime));
        return lines;
    }

    // Used for the threaded form, Tracert; the static GetTraceRoute needs no object.
    const Ref<TraceRoute> trace = New<TraceRoute>();
};

TEST_F(RouteTrace, ListsEachHopOnceInBothForms) {
    SimulateRoute(3);
    EXPECT_THAT(Describe(TraceRoute::GetTraceRoute("10.9.9.9")),
                ElementsAre("10.0.0.1 TtlExpired 50", "0.0.0.0 TimedOut 0", "10.9.9.9 Success 50"));
    EXPECT_TRUE(log.Contains("tracertnode: 第2 点 ip: 10.9.9.9 stat: Success roundtriptime: 50 是否到目的地：True"));
    // Written on the main thread, so marked with its frame.
    EXPECT_TRUE(log.Contains(fmt::format("<{}> Default--Msg: \ntracertnode: 第0 点", Time::FrameCount())));

    trace->Tracert("10.9.9.9", 1);
    ASSERT_TRUE(RunUntil([&] { return trace->IsDone(); }));
    // After the trace, nodes with an address are pinged directly, which turns 50 into 7. The
    // silent second hop has no address and keeps its timeout.
    EXPECT_THAT(Describe(TraceRoute::LstTracert()),
                ElementsAre("10.0.0.1 Success 7", "0.0.0.0 TimedOut 0", "10.9.9.9 Success 7"));
    EXPECT_TRUE(log.Contains("tracertnode: 第2 点 ip: 10.9.9.9 stat: Success roundtriptime: 7 是否到目的地：True "
                             "是否取消：False 是否错误："));
}

TEST_F(RouteTrace, ALongRouteEndsAtTheNodeLimitAndKeepsItsList) {
    SimulateRoute(20);
    EXPECT_EQ(TraceRoute::GetTraceRoute("10.9.9.9").Count(), 5);
    // The target that answers after five hops is listed all the same, in a list of its own.
    SimulateRoute(6);
    const List<TracertInfo> nodes = TraceRoute::GetTraceRoute("10.9.9.9");
    ASSERT_EQ(nodes.Count(), 6);
    EXPECT_EQ(nodes[5].IPState, EchoStatus::Success);

    SimulateRoute(20);
    trace->Tracert("10.9.9.9", 1);
    ASSERT_TRUE(RunUntil([&] { return trace->IsDone(); }));
    EXPECT_EQ(TraceRoute::LstTracert().Count(), 5);
    // Clears the flag first, so that the true value below can only come from Release.
    trace->IsDone(false);
    trace->Release();
    EXPECT_TRUE(trace->IsDone());
    EXPECT_TRUE(TraceRoute::LstTracert().empty());
}

TEST_F(RouteTrace, ANodeThatDoesNotAnswerADirectPingKeepsItsAddressAndWhatItAnswered) {
    // The router ignores direct echoes, and the target's cannot even be sent.
    SimulateRoute(2);
    // The init capture copies the current simulation before the assignment replaces it; calling
    // the static hook from inside would recurse without end.
    Echo::simulatedNetwork = [route = Echo::simulatedNetwork](const EchoRequest& request) {
        if (!request.timeToLive && request.target.ToString() == "10.9.9.9")
            throw SocketError("no direct echoes here");
        if (!request.timeToLive)
            return EchoReply{EchoStatus::TimedOut, {}};
        return route(request);
    };
    trace->Tracert("10.9.9.9", 1);
    ASSERT_TRUE(RunUntil([&] { return trace->IsDone(); }));
    // A direct timeout overwrites the router's state and time but not its address, whereas a
    // direct ping that throws leaves the traced result, Success 50, untouched.
    EXPECT_THAT(Describe(TraceRoute::LstTracert()), ElementsAre("10.0.0.1 TimedOut 0", "10.9.9.9 Success 50"));
    EXPECT_EQ(log.Count("no direct echoes here"), 1);
}

TEST_F(RouteTrace, ReachesTheLoopbackInterfaceWithRealEchoes) {
    try {
        EXPECT_THAT(Describe(TraceRoute::GetTraceRoute("127.0.0.1")),
                    ElementsAre(testing::StartsWith("127.0.0.1 Success")));
    } catch (const SocketError& refusal) {
        // Opening an echo socket may need rights that the machine withholds, which says nothing
        // about the tracer, so the test is skipped and not failed.
        GTEST_SKIP() << "This machine allows no echo socket: " << refusal.what();
    }
}

} // namespace
} // namespace VORN::Common
