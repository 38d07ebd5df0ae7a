#include "benchmarks/Ratio.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Bench {
namespace {

/// The two sides take turns, and the best round of each counts, so that a busy machine disturbs the ratio little.
constexpr int kRounds = 5;
constexpr double kSecondsPerRound = 0.15;

struct Sides {
    Body ours;
    Body reference;
};

std::map<std::string, Sides>& Comparisons() {
    static std::map<std::string, Sides> comparisons;
    return comparisons;
}

class LastTime : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        if (runs.back().error_occurred) {
            fmt::print(stderr, "{}: {}\n", runs.back().benchmark_name(), runs.back().error_message);
            std::exit(1);
        }
        nanoseconds = runs.back().GetAdjustedRealTime();
    }

    double nanoseconds = 0;
};

/// `iterations` 0 runs for the round's time.
double Measure(const std::string& name, Body body, int iterations = 0) {
    benchmark::ClearRegisteredBenchmarks();
    benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(name.c_str(), body)->UseRealTime();
    if (iterations > 0)
        registered->Iterations(iterations);
    else
        registered->MinTime(kSecondsPerRound);
    LastTime reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.nanoseconds;
}

/// For profiling one side: `DAVADO_BENCH_SIDE=ours` or `reference` runs only that side, for the same rounds.
/// `DAVADO_BENCH_ITERATIONS=N` makes that one round of exactly N iterations, so that a profiler, which slows the
/// program down, still sees the same work on both sides.
bool CompareOneSide(const std::string& name, const Sides& sides) {
    const char* side = std::getenv("DAVADO_BENCH_SIDE");
    if (!side || (std::string_view(side) != "ours" && std::string_view(side) != "reference"))
        return false;
    const Body body = std::string_view(side) == "ours" ? sides.ours : sides.reference;
    const char* iterations = std::getenv("DAVADO_BENCH_ITERATIONS");
    const int fixed = iterations ? std::atoi(iterations) : 0;
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < (fixed > 0 ? 1 : kRounds); ++round)
        best = std::min(best, Measure(name, body, fixed));
    fmt::print("{} {} {:.1f} ns\n", name, side, best);
    std::fflush(stdout);
    return true;
}

void Compare(const std::string& name, const Sides& sides) {
    if (CompareOneSide(name, sides))
        return;
    double ours = std::numeric_limits<double>::max();
    double reference = ours;
    for (int round = 0; round < kRounds; ++round) {
        ours = std::min(ours, Measure(name, sides.ours));
        reference = std::min(reference, Measure(name, sides.reference));
    }
    fmt::print("{} {:.3f}  ours {:.1f} ns  reference {:.1f} ns\n", name, ours / reference, ours, reference);
    std::fflush(stdout);
}

/// In a process of its own, so that the scene, window and caches of one comparison cannot reach the next.
bool CompareApart(const std::string& name, const Sides& sides) {
    const pid_t child = fork();
    if (child == 0) {
        Compare(name, sides);
        std::exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

} // namespace

Ratio::Ratio(const char* name, Body ours, Body reference) {
    Comparisons()[name] = {ours, reference};
}

} // namespace Bench

int main(int argc, char** argv) {
    std::vector<std::string> names(argv + 1, argv + argc);
    int noArguments = 1;
    benchmark::Initialize(&noArguments, argv);

    const auto& comparisons = Bench::Comparisons();
    if (names.empty()) {
        for (const auto& [name, sides] : comparisons)
            names.push_back(name);
    }
    bool allRan = true;
    for (const std::string& name : names) {
        const auto found = comparisons.find(name);
        if (found == comparisons.end()) {
            fmt::print(stderr, "There is no benchmark named {}\n", name);
            return 2;
        }
        if (!Bench::CompareApart(name, found->second)) {
            fmt::print(stderr, "{} failed\n", name);
            allRan = false;
        }
    }
    return allRan ? 0 : 1;
}
