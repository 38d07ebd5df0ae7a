/*
 * Writes a report when the process dies of a fatal signal or an uncaught exception. `Start`
 * prepares the path, heading, stack and handlers while allocation is still allowed; `Note` keeps
 * recent lines in fixed buffers. An uncaught exception becomes a note and then an abort, so it
 * reaches the same signal handler, which reports to standard error and to the log file.
 */
#include "host/system/CrashLog.h"

#include "host/system/Application.h"

#include <climits>
#include <csignal>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace Host {

namespace {

constexpr std::pair<int, const char*> kFatalSignals[] = {
    {SIGSEGV, "invalid memory access"}, {SIGBUS, "bus error"}, {SIGFPE, "arithmetic fault"},
    {SIGILL, "illegal instruction"},    {SIGABRT, "abort"},
};
constexpr int kDeepestStack = 64;

// The handler may not allocate, so all that it writes is laid out beforehand.
std::array<char, PATH_MAX> gPath;
std::array<char, 128> gHeading;
// A ring of the latest 16 notes; `gNoteCount` counts all notes ever made, and its remainder picks
// the slot.
std::array<std::array<char, 256>, 16> gNotes;
size_t gNoteCount = 0;
// Lets the handler run after a stack overflow.
std::array<char, 1 << 16> gHandlerStack;

void Store(std::span<char> buffer, std::string_view text) {
    // Cuts the text to leave room for the terminator, which the handler needs to find the end.
    buffer[text.copy(buffer.data(), buffer.size() - 1)] = '\0';
}

void WriteLine(int file, std::string_view text) {
    if (write(file, text.data(), text.size()) >= 0)
        std::ignore = write(file, "\n", 1);
}

void WriteReport(int file, int signal) {
    WriteLine(file, gHeading.data());
    for (const auto& [number, description] : kFatalSignals) {
        if (number == signal)
            WriteLine(file, description);
    }
    // Goes from the oldest kept note to the newest. After 20 notes it runs from 4 to 19, which are
    // slots 4 to 15 and then 0 to 3.
    for (size_t i = gNoteCount - std::min(gNoteCount, gNotes.size()); i < gNoteCount; ++i)
        WriteLine(file, gNotes[i % gNotes.size()].data());
    std::array<void*, kDeepestStack> frames;
    // This variant writes straight to the descriptor, whereas `backtrace_symbols` would allocate.
    backtrace_symbols_fd(frames.data(), backtrace(frames.data(), kDeepestStack), file);
}

void OnFatalSignal(int signal) {
    // Standard error comes first, so a report appears even when the file cannot be opened.
    WriteReport(STDERR_FILENO, signal);
    if (const int file = open(gPath.data(), O_WRONLY | O_CREAT | O_APPEND, 0644); file >= 0) {
        WriteReport(file, signal);
        close(file);
    }
    // The default action is back in place by now.
    raise(signal);
}

[[noreturn]] void OnTerminate() {
    try {
        // Rethrowing is the way to reach the exception's type and text. There is none when
        // `terminate` was called directly.
        if (const std::exception_ptr current = std::current_exception())
            std::rethrow_exception(current);
    } catch (const std::exception& error) {
        CrashLog::Note(std::string("uncaught exception: ") + error.what());
    } catch (...) {
        CrashLog::Note("uncaught exception");
    }
    std::abort();
}

} // namespace

void CrashLog::Start(const std::string& applicationId) {
    // Finding the path locks and allocates, so it is done now; a later change of the data folder
    // does not move the log.
    Store(gPath, Path());
    Store(gHeading, "== Crash of " + applicationId + " ==");

    // The first walk loads the unwinder, which must not happen inside the handler.
    void* frame = nullptr;
    backtrace(&frame, 1);

    const stack_t stack = {.ss_sp = gHandlerStack.data(), .ss_flags = 0, .ss_size = gHandlerStack.size()};
    sigaltstack(&stack, nullptr);
    struct sigaction action = {};
    action.sa_handler = OnFatalSignal;
    // `SA_RESETHAND` restores the default action on entry, so the signal raised at the handler's
    // end kills the process instead of calling the handler again.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const auto& [number, description] : kFatalSignals)
        sigaction(number, &action, nullptr);
    std::set_terminate(OnTerminate);
}

void CrashLog::Note(const std::string& line) {
    Store(gNotes[gNoteCount++ % gNotes.size()], line);
}

std::string CrashLog::Path() {
    return Application::DataFolder() + "/crash.log";
}

} // namespace Host
