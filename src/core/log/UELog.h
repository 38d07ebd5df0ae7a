#pragma once

#include "core/UELogMan.h"

namespace RUDavado {

/// One of `UELogMan`'s loggers: formats a line and hands it to the buffer, the file and the host's console.
/// Any thread may log through it; its message store belongs to the main thread.
class UELog {
public:
    static constexpr const char* WARNING = "Warning: \n";
    static constexpr const char* ERROR = "Error: \n";
    static constexpr const char* EXPTIONG = "Exception: \n";
    static constexpr const char* MSG = "Msg: \n";

    /// Bit n of `type` lets line type n pass.
    UELog(int type, LoggerFile logfile);

    /// An exception line shows `ex`, or else `msg` as the text of a generic exception. `stacktrack` may be empty.
    void Log(LoggerType type, const std::string& msg, const std::exception* ex, const std::string& stacktrack,
             bool threadcall);
    /// Stamps `msg` and sends it on.
    void Console(const std::string& msg, LoggerType type, const std::string& stacktrack, bool threadcall,
                 bool luaStacktrack);

    std::string GetHeadByType(LoggerType type) const;
    /// The class and the message; empty for null.
    std::string GetExceptionInfo(const std::exception* ex) const;
    std::string GetLogTime() const;
    bool IsType(LoggerType type) const;

    /// The message store. Logging does not add to it.
    const std::string& Msg() const { return _AllMsgs; }
    void Msg(const std::string& messages) { _AllMsgs = messages; }
    /// The log type in force for the line being logged.
    LOG_TYPE SaveFileMsg() const { return _SaveFileMsg; }
    void SaveFileMsg(LOG_TYPE type) { _SaveFileMsg = type; }

private:
    UE_NO_HOOK void SetLoggerTypeString(LoggerFile logfile);

    int mType;
    std::string _LogTypeStr;
    std::string _AllMsgs;
    std::atomic<LOG_TYPE> _SaveFileMsg = LOG_TYPE::LOG_NO;
};

} // namespace RUDavado
