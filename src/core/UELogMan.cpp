/*
 * Filters log lines and passes them on to a table of loggers. The public calls test the category
 * and end in `Log`, which drops lines while logging is off or when `RepeatedReports` refuses them.
 * `WriteLog` and `WriteBundleLog` append to two shared file streams, and `CloseLogFiles` closes
 * both. `CreateOutLog` writes out the texts the loggers hold, until `ClearMsgs` empties them.
 */
#include "core/UELogMan.h"

#include "client/RUDavadoRoot.h"
#include "client/UEMacroConf.h"
#include "core/log/LogFile.h"
#include "core/log/RepeatedReports.h"
#include "core/log/UELog.h"
#include "host/system/Application.h"
#include "host/system/CallStack.h"
#include "host/system/FileIo.h"
#include "host/text/DateTime.h"
#include "host/text/Strings.h"
#include "host/text/Unicode.h"

namespace RUDavado {
namespace {

/// The mask that lets all four line types pass.
constexpr int mDefault = 30;

struct Loggers {
    // Entries must stand in the order of the `LoggerFile` values, as `GetLoggerFile` uses the
    // value as index. The first also serves as the fallback.
    UELog mLogList[static_cast<int>(LoggerFile::LF_Count)] = {
        {mDefault, LoggerFile::LF_DEFAULT}, {mDefault, LoggerFile::LF_GUI},    {mDefault, LoggerFile::LF_ANIMATION},
        {mDefault, LoggerFile::LF_ENTITY},  {mDefault, LoggerFile::LF_EFFECT}, {mDefault, LoggerFile::LF_RES},
    };
    LogFile LogStream;
    LogFile BundleLogStream;
};

/// Never destroyed: worker threads and static destructors may log while the process ends.
Loggers& Shared() {
    static Loggers* const loggers = new Loggers;
    return *loggers;
}

// A category of `ALL` passes just when the filter is `ALL` too, not under a narrower one.
bool Passes(UEControlLogType category) {
    const UEControlLogType filter = UELogMan::ControlType();
    return filter == UEControlLogType::ALL || filter == category;
}

std::string LogFolder() {
    return RUDavadoRoot::PersistentDataPath() + "/UELog";
}

// Accurate to the second, so two names made within one second are equal.
std::string NameWithTime(const std::string& prefix) {
    return prefix + DateTime::Now().ToString("yyyyMMdd_HHmmss") + ".txt";
}

/// "  at Space::Class::Method(int)" as "Space.Class:Method(int) (at :0)". The running program knows no files and lines.
std::string FrameLine(const std::string& frame) {
    const std::string function = frame.substr(frame.find("at ") + 3);
    // Searching back from the parenthesis skips any `::` in the argument types: "at
    // A::B::Run(C::D)" becomes "A.B:Run(C::D) (at :0)".
    const size_t scopeEnd = function.rfind("::", function.find('('));
    if (scopeEnd == std::string::npos)
        return fmt::format(":{} (at :0)", function);
    return fmt::format("{}:{} (at :0)", Text::Replace(function.substr(0, scopeEnd), "::", "."),
                       function.substr(scopeEnd + 2));
}

} // namespace

bool UELogMan::IsNoLog() {
    return UEMacroConf::IsNoLog(LogType());
}

void UELogMan::LogMsg(const std::string& msg, bool threadcall, UEControlLogType type) {
    if (Passes(type))
        Log(LoggerType::LT_MSG, msg, nullptr, LoggerFile::LF_DEFAULT, threadcall);
}

void UELogMan::LogWarning(const std::string& warning, bool threadcall, UEControlLogType type) {
    if (Passes(type))
        Log(LoggerType::LT_WARNING, warning, nullptr, LoggerFile::LF_DEFAULT, threadcall);
}

void UELogMan::LogError(const std::string& error, bool threadcall, UEControlLogType type) {
    if (Passes(type))
        Log(LoggerType::LT_ERROR, error, nullptr, LoggerFile::LF_DEFAULT, threadcall);
}

void UELogMan::LogErrorInEitorPack(const std::string& error, bool threadcall, UEControlLogType type) {
    if (Passes(type))
        Log(LoggerType::LT_ERROR, errTag + " : " + error, nullptr, LoggerFile::LF_DEFAULT, threadcall);
}

void UELogMan::LogException(const std::string& exception, bool threadcall, UEControlLogType type) {
    if (Passes(type))
        Log(LoggerType::LT_EXCEPTION, exception, nullptr, LoggerFile::LF_DEFAULT, threadcall);
}

void UELogMan::LogException(const std::exception& ex, bool threadcall, UEControlLogType type) {
    if (Passes(type))
        Log(LoggerType::LT_EXCEPTION, "", &ex, LoggerFile::LF_DEFAULT, threadcall);
}

void UELogMan::LogProgress(const std::string& msg, int cnt, int totalCnt, UEControlLogType type) {
    if (Passes(type))
        LogMsg(fmt::format("{}{}/{}", msg, int64_t{cnt} + 1, totalCnt));
}

void UELogMan::Log(LoggerType type, const std::string& msg, const std::exception* ex, LoggerFile file,
                   bool threadcall) {
    // With logging off, `AdmitsLine` is not asked at all.
    if (IsNoLog() || !RepeatedReports::Scope::AdmitsLine(msg, ex))
        return;
    UELog* logger = GetLoggerFile(file);
    if (!logger)
        logger = &Shared().mLogList[0];
    logger->SaveFileMsg(LogType());
    // The call stack is captured just when stack traces are on.
    logger->Log(type, msg, ex, LogStackTrace() ? GetStackTrace() : "", threadcall);
}

UELog* UELogMan::GetLoggerFile(LoggerFile file) {
    // A negative value would turn into a huge index, so one comparison covers both ends of the
    // range.
    const auto index = static_cast<size_t>(file);
    return index < std::size(Shared().mLogList) ? &Shared().mLogList[index] : nullptr;
}

int UELogMan::TypeInt(LoggerType type) {
    // Type 3 gives 8. The mask keeps the shift within the 32 bits of an int.
    return 1 << (static_cast<int>(type) & 31);
}

std::string UELogMan::GetStackTrace() {
    std::vector<std::string> frames = Text::SplitLines(CaptureCallStack(1));
    std::transform(frames.begin(), frames.end(), frames.begin(), FrameLine);
    return Text::Join(frames, "\n");
}

std::string UELogMan::GetLogTime() {
    return DateTime::Now().ToString("[M/d H:m:s]");
}

void UELogMan::WriteLog(const std::string& msg) {
    // The name is passed as a function, so its time is read when `LogFile` asks for it, not here.
    Shared().LogStream.Append(msg, [] { return LogFolder() + "/" + NameWithTime("UELog_"); });
}

void UELogMan::WriteBundleLog(const std::string& msg) {
    // Bundle lines bypass `Log`, so neither the category filter nor `IsNoLog` applies to them.
    if (!mbBundle)
        return;
    // Pairs go first; removing "\n" alone would leave the "\r" behind.
    std::string line = Text::Replace(Text::Replace(msg, "\r\n", ""), "\n", "");
    if (LogStackTrace())
        line += "\n" + GetStackTrace() + "\n";
    Shared().BundleLogStream.Append(line + "\n", [] {
        return "BundleLog/" + (ShouldBundleLogOneFile ? "UEBundleLog.txt" : NameWithTime("UEBundleLog_"));
    });
}

void UELogMan::CloseLogFiles() {
    Shared().LogStream.Close();
    Shared().BundleLogStream.Close();
}

void UELogMan::CreateOutLog() {
    const std::string path = LogFolder() + "/UELog.txt";
    // The byte order mark counts as one just at the very start of a file.
    const std::string text = std::string(Text::Utf8ByteOrderMark) + "begin log ---------------------------\r\n" +
                             GetAllMsgs() + "end log ---------------------------\r\n";
    // A failure is logged, not thrown.
    if (!ReplaceFile(path, text))
        LogException(Error("cannot create " + path), true);
}

std::string UELogMan::GetAllMsgs() {
    std::string text;
    for (const UELog& logger : Shared().mLogList)
        text += logger.Msg() + "\r\n";
    return text;
}

void UELogMan::ClearMsgs() {
    for (UELog& logger : Shared().mLogList)
        logger.Msg("");
}

} // namespace RUDavado
