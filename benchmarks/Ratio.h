#pragma once

#include <benchmark/benchmark.h>

namespace Bench {

using Body = void (*)(benchmark::State&);

/// Registers a comparison. Define one at file scope:
///
///     const Bench::Ratio ratio("script-call", Ours, Reference);
///
/// Both bodies are ordinary benchmark functions (`for (auto _ : state) ...`) that do the same work per iteration.
struct Ratio {
    Ratio(const char* name, Body ours, Body reference);
};

} // namespace Bench
