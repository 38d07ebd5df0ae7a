#include "core/log/UELog.h"

#include "client/UEMacroConf.h"
#include "client/script/UELuaManager.h"
#include "core/log/UEDebugDataControl.h"
#include "host/object/Log.h"
#include "host/object/MainThread.h"
#include "host/object/Time.h"
#include "host/system/CallStack.h"

namespace RUDavado {
namespace {

/// Set while a logger handles a line. What the host's console hears meanwhile comes from the logger itself: its echo,
/// or the report that the file could not be written, which must not come round again.
thread_local bool tInLogger = false;
/// Set while a line that the host's console has printed already passes through a logger.
thread_local bool tFromTheHost = false;

/// Sets a flag for as long as it lives, also when what runs meanwhile throws.
class Raised {
public:
    explicit Raised(bool& flag) : mFlag(flag), mFormer(std::exchange(flag, true)) {}
    ~Raised() { mFlag = mFormer; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& mFlag;
    bool mFormer;
};

void SendToHostConsole(LoggerType type, const std::string& line) {
    switch (type) {
    case LoggerType::LT_WARNING: return Log::Warning(line);
    case LoggerType::LT_MSG: return Log::Message(line);
    case LoggerType::LT_ERROR:
    case LoggerType::LT_EXCEPTION: return Log::Error(line);
    }
}

LoggerType LineTypeOf(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return LoggerType::LT_WARNING;
    case LogLevel::Error: return LoggerType::LT_ERROR;
    case LogLevel::Exception: return LoggerType::LT_EXCEPTION;
    default: return LoggerType::LT_MSG;
    }
}

/// What the host reports joins the engine's log, so that the log file and the on-screen console have it too.
void HearTheHost(LogLevel level, const std::string& text) {
    if (tInLogger)
        return;
    const Raised fromTheHost(tFromTheHost);
    UELogMan::Log(LineTypeOf(level), text, nullptr, LoggerFile::LF_DEFAULT, false);
}

[[maybe_unused]] const int kHostListener = Log::AddListener(HearTheHost);

} // namespace

UELog::UELog(int type, LoggerFile logfile) : mType(type) {
    SetLoggerTypeString(logfile);
}

void UELog::SetLoggerTypeString(LoggerFile logfile) {
    constexpr const char* heads[] = {"Default--", "Gui--", "Anim--", "Entity--", "Effect--", "Resource--"};
    const auto index = static_cast<size_t>(logfile);
    _LogTypeStr = heads[index < std::size(heads) ? index : 0];
}

void UELog::Log(LoggerType type, const std::string& msg, const std::exception* ex, const std::string& stacktrack,
                bool threadcall) {
    if (!IsType(type))
        return;
    std::string text = msg;
    if (type == LoggerType::LT_EXCEPTION && ex) {
        text = GetExceptionInfo(ex);
    } else if (type == LoggerType::LT_EXCEPTION && !msg.empty()) {
        const Error generic(msg);
        text = GetExceptionInfo(&generic);
    }
    Console(GetHeadByType(type) + text, type, stacktrack, threadcall, ex == nullptr);
}

void UELog::Console(const std::string& msg, LoggerType type, const std::string& stacktrack, bool threadcall,
                    bool luaStacktrack) {
    const bool printedByTheHost = std::exchange(tFromTheHost, false);
    std::string line;
    // Helpers that run on any thread cannot know what to pass as `threadcall`.
    if (threadcall || !IsMainThread()) {
        line = fmt::format("{} {}\r\n", GetLogTime(), msg);
    } else {
        const Ref<UELuaManager> scripts = luaStacktrack ? UELuaManager::Get() : nullptr;
        const std::string text = scripts ? scripts->StatckTraceback(msg) : msg;
        line = fmt::format("{} <{}> {}\r\n", GetLogTime(), Time::FrameCount(), text);
    }

    const Raised inLogger(tInLogger);
    const std::string entry = line + stacktrack + "\r\n";
    UEDebugDataControl::AddLogIntoBuffer(entry, type);
    UELogMan::WriteLog(entry);
    if (SaveFileMsg() == LOG_TYPE::LOG_FILE)
        return;
    if (!printedByTheHost)
        SendToHostConsole(type, line);
    UEMacroConf::WriteBundleLog(line);
}

std::string UELog::GetHeadByType(LoggerType type) const {
    switch (type) {
    case LoggerType::LT_WARNING: return _LogTypeStr + WARNING;
    case LoggerType::LT_ERROR: return _LogTypeStr + ERROR;
    case LoggerType::LT_EXCEPTION: return _LogTypeStr + EXPTIONG;
    case LoggerType::LT_MSG: return _LogTypeStr + MSG;
    }
    return _LogTypeStr;
}

std::string UELog::GetExceptionInfo(const std::exception* ex) const {
    return ex ? Demangle(typeid(*ex).name()) + ": " + ex->what() : "";
}

std::string UELog::GetLogTime() const {
    return UELogMan::GetLogTime();
}

bool UELog::IsType(LoggerType type) const {
    return (mType & UELogMan::TypeInt(type)) != 0;
}

} // namespace RUDavado
