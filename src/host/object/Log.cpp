/*
 * Prints each log line to standard error and then hands it to the listeners on the calling thread.
 * The switches are atomic, while the mutex guards the listener map and its token counter.
 */
#include "host/object/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace Host {
namespace {

struct Console {
    std::atomic<bool> enabled = true;
    std::atomic<bool> echo = true;
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int lastToken = 0;
};

/// Never destroyed, because threads and static destructors may log while the process ends.
Console& TheConsole() {
    static auto* console = new Console;
    return *console;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Exception: return "exception: ";
    default: return "";
    }
}

} // namespace

void Log::Write(LogLevel level, const std::string& text) {
    Console& console = TheConsole();
    // Relies on the order of `LogLevel`, where messages and warnings come before `Error`.
    if (!console.enabled && level < LogLevel::Error)
        return;
    if (console.echo)
        std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());

    // Set per thread while listeners run. A line logged by a listener, or by `Guard` when one
    // throws, is printed above but stops here instead of recursing.
    thread_local bool notifying = false;
    if (notifying)
        return;
    std::unique_lock lock(console.mutex);
    // Called from a copy without the lock, listeners may add or remove listeners. One removed
    // meanwhile may still hear this line.
    const auto listeners = console.listeners;
    lock.unlock();
    notifying = true;
    for (const auto& [token, listener] : listeners)
        Guard("log listener", [&, &listener = listener] { listener(level, text); });
    notifying = false;
}

bool Log::Enabled() {
    return TheConsole().enabled;
}

void Log::Enabled(bool enabled) {
    TheConsole().enabled = enabled;
}

void Log::EchoToConsole(bool echo) {
    TheConsole().echo = echo;
}

int Log::AddListener(Listener listener) {
    Console& console = TheConsole();
    std::lock_guard lock(console.mutex);
    // Tokens count up from 1.
    console.listeners[++console.lastToken] = std::move(listener);
    return console.lastToken;
}

void Log::RemoveListener(int token) {
    Console& console = TheConsole();
    std::lock_guard lock(console.mutex);
    console.listeners.erase(token);
}

} // namespace Host
