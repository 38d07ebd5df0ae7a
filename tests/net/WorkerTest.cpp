#include "net/TraceRoute.h"
#include "net/common/ThreadPool.h"
#include "support/HostTest.h"

namespace VORN::Common {
namespace {

using testing::ElementsAre;

class Action : public Runnable {
public:
    explicit Action(std::function<void()> action) : mAction(std::move(action)) {}
    void run() override { mAction(); }

private:
    std::function<void()> mAction;
};

using Worker = Testing::HostTest;

TEST_F(Worker, OutlivesAFailingTaskAndLeavesOnShutDown) {
    std::atomic<bool> ran = false;
    ThreadPool::AddThread();
    ThreadPool::AddTask(New<Action>([] { throw Error("task broke"); }));
    ThreadPool::AddTask(New<Action>([&] { ran = true; }));
    EXPECT_TRUE(RunUntil([&] { return ran.load(); }));
    EXPECT_TRUE(log.Contains("task broke"));
    ThreadPool::ShutDown();
    EXPECT_EQ(ThreadPool::ThreadCount(), 0);
}

class RouteTrace : public Testing::HostTest {
protected:
    ~RouteTrace() override { Echo::simulatedNetwork = nullptr; }

    /// Router n is 10.0.0.n; the second never answers. A direct ping takes 7 ms.
    static void SimulateRoute(int hops) {
        Echo::simulatedNetwork = [hops](const EchoRequest& request) -> EchoReply {
            const int ttl = request.timeToLive.value_or(hops);
            if (ttl >= hops)
                return {EchoStatus::Success, request.target, request.timeToLive ? 50 : 7};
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

    const Ref<TraceRoute> trace = New<TraceRoute>();
};

TEST_F(RouteTrace, ListsEachHopOnceInBothForms) {
    SimulateRoute(3);
    EXPECT_THAT(Describe(TraceRoute::GetTraceRoute("10.9.9.9")),
                ElementsAre("10.0.0.1 TtlExpired 50", "0.0.0.0 TimedOut 0", "10.9.9.9 Success 50"));
    EXPECT_TRUE(log.Contains("tracertnode: 第2 点 ip: 10.9.9.9 stat: Success roundtriptime: 50 是否到目的地：True"));

    trace->Tracert("10.9.9.9", 1);
    ASSERT_TRUE(RunUntil([&] { return trace->IsDone(); }));
    EXPECT_THAT(Describe(TraceRoute::LstTracert()),
                ElementsAre("10.0.0.1 Success 7", "0.0.0.0 TimedOut 0", "10.9.9.9 Success 7"));
}

TEST_F(RouteTrace, ALongRouteEndsAtTheNodeLimitAndKeepsItsList) {
    SimulateRoute(20);
    EXPECT_EQ(TraceRoute::GetTraceRoute("10.9.9.9").Count(), 5);
    trace->Tracert("10.9.9.9", 1);
    ASSERT_TRUE(RunUntil([&] { return trace->IsDone(); }));
    EXPECT_EQ(TraceRoute::LstTracert().Count(), 5);
    trace->Release();
    EXPECT_TRUE(TraceRoute::LstTracert().empty());
}

TEST_F(RouteTrace, ReachesTheLoopbackInterfaceWithRealEchoes) {
    try {
        EXPECT_THAT(Describe(TraceRoute::GetTraceRoute("127.0.0.1")),
                    ElementsAre(testing::StartsWith("127.0.0.1 Success")));
    } catch (const SocketError& refusal) {
        GTEST_SKIP() << "This machine allows no echo socket: " << refusal.what();
    }
}

} // namespace
} // namespace VORN::Common
