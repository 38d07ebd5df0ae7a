/*
 * Walks the native stack and turns its addresses into readable names. Each address is looked up in
 * the dynamic symbols, demangled where possible and remembered for the next walk. The debugger
 * check is separate and reads the process status that Linux provides.
 */
#include "host/system/CallStack.h"

#include <csignal>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

namespace Host {

namespace {

constexpr int kDeepestStack = 64;

std::string DescribeFrame(void* address) {
    Dl_info info = {};
    // An address in no loaded module is printed as a bare number.
    if (dladdr(address, &info) == 0)
        return fmt::format("{}", address);
    // With no symbol known, the module's file name and the offset from its base still locate the
    // code.
    if (!info.dli_sname) {
        const std::ptrdiff_t offset = static_cast<char*>(address) - static_cast<char*>(info.dli_fbase);
        return fmt::format("{}+{:#x}", std::filesystem::path(info.dli_fname).filename().string(), offset);
    }
    return Demangle(info.dli_sname);
}

/// Every logged line takes a stack, and looking an address up scans the whole symbol table.
std::string DescribeFrameOnce(void* address) {
    // Never destroyed, so stacks can still be taken while static objects are being torn down.
    static auto& known = *new std::unordered_map<void*, std::string>;
    static std::mutex mutex;
    // Never waits: a crash report must not hang on a lock that the crashed thread holds.
    const std::unique_lock lock(mutex, std::try_to_lock);
    // When another thread holds the lock, the lookup is simply done again without the cache.
    if (!lock)
        return DescribeFrame(address);
    std::string& description = known[address];
    if (description.empty())
        description = DescribeFrame(address);
    return description;
}

bool IsDebuggerAttached() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        // The kernel gives the tracing process here, and 0 when there is none.
        if (int tracer = 0; word == "TracerPid:" && status >> tracer)
            return tracer != 0;
    }
    return false;
}

} // namespace

[[gnu::noinline]] std::string CaptureCallStack(int skip) {
    std::array<void*, kDeepestStack> frames;
    const int count = backtrace(frames.data(), kDeepestStack);
    std::string text;
    // Frame 0 is this function, which `noinline` guarantees, so with `skip` 0 the list starts at
    // frame 1, the caller.
    for (int i = std::max(skip, 0) + 1; i < count; ++i)
        text += "  at " + DescribeFrameOnce(frames[i]) + "\n";
    return text;
}

std::string Demangle(const char* symbol) {
    // The result is allocated with `malloc`, hence `free`; it is null when the name cannot be
    // demangled.
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                               std::free);
    return readable ? readable.get() : symbol;
}

void BreakIntoDebugger() {
    if (IsDebuggerAttached())
        std::raise(SIGTRAP);
}

} // namespace Host
