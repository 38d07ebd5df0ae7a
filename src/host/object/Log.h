#pragma once

#include "host/object/Markers.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Host {

enum class LogLevel { Message, Warning, Error, Exception };

/// The host's console: standard error, plus whoever listens. Usable from any thread.
class UE_SCRIPT Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Message(const std::string& text) { Write(LogLevel::Message, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Exception(const std::string& text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, const std::string& text);

    /// While off, messages and warnings are dropped. Errors and exceptions always get through.
    UE_PROPERTY static bool Enabled();
    UE_PROPERTY static void Enabled(bool enabled);
    /// Whether lines are printed. Listeners hear them either way.
    UE_HIDDEN static void EchoToConsole(bool echo);

    /// Listeners run on the thread that logs. What they log themselves reaches only the console.
    /// Answers a token for `RemoveListener`.
    UE_HIDDEN static int AddListener(Listener listener);
    UE_HIDDEN static void RemoveListener(int token);

    /// Runs `action`, logging what it throws as an exception of `what`. Answers false when it threw.
    template <class Action>
    static bool Guard(std::string_view what, Action&& action) {
        try {
            action();
            return true;
        } catch (const std::exception& error) {
            Exception(std::string(what) + ": " + error.what());
            return false;
        }
    }
};

} // namespace Host
