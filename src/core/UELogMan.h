#pragma once

#include "core/Prelude.h"

#include <atomic>
#include <exception>

namespace RUDavado {

class UELog;

// Scripts and settings files use the numbers of these enumerations.

enum class LOG_TYPE { LOG_NO = 0, LOG_FILE = 1, LOG_FILE_AND_CONSOLE = 2 };

enum class LoggerType { LT_WARNING = 1, LT_ERROR = 2, LT_EXCEPTION = 3, LT_MSG = 4 };

enum class LoggerFile { LF_DEFAULT = 0, LF_GUI, LF_ANIMATION, LF_ENTITY, LF_EFFECT, LF_RES, LF_Count };

enum class UEControlLogType {
    NONE = 0,
    ENTITY_LOAD,
    ACTIN_LOAD,
    ANIMATION_PLAY,
    ATTACK_PLAY,
    EFFECT_PLAY,
    BUNDLE_PACK,
    MATERIAL_LOAD,
    AUDIO_PLAY,
    SEQUENCE_PLAY,
    SCENE_LOAD,
    ALL,
};

/// The one logging entry of the engine layer and the scripts. Lines go to the on-screen console's buffer, the log file
/// and, with `LOG_FILE_AND_CONSOLE`, the host's console. What the host reports on its own console joins them as lines
/// of `LF_DEFAULT`, without a second echo. Nothing is logged until `LogType` is set.
///
/// Any thread may log. Lines from other threads, and those marked `threadcall`, carry no frame number and no script
/// traceback.
class UE_SCRIPT UELogMan {
public:
    /// Marks the errors of the packing and version code.
    static inline const std::string errTag = "$PackLog";
    /// Switches the bundle log on.
    static inline bool mbBundle = false;
    /// Gives the bundle log a fixed name instead of one with the time.
    static inline bool ShouldBundleLogOneFile = false;

    UE_PROPERTY static LOG_TYPE LogType() { return msLogType; }
    UE_HIDDEN static void LogType(LOG_TYPE type) { msLogType = type; }
    /// Anything but `ALL` lets only the calls of that category pass.
    UE_PROPERTY static UEControlLogType ControlType() { return msControlType; }
    UE_PROPERTY static void ControlType(UEControlLogType type) { msControlType = type; }
    /// Whether each entry ends with the native call stack.
    UE_PROPERTY static bool LogStackTrace() { return msLogStackTrace; }
    UE_HIDDEN static void LogStackTrace(bool enabled) { msLogStackTrace = enabled; }
    static bool IsNoLog();

    static void LogMsg(const std::string& msg, bool threadcall = false, UEControlLogType type = UEControlLogType::ALL);
    static void LogWarning(const std::string& warning, bool threadcall = false,
                           UEControlLogType type = UEControlLogType::ALL);
    static void LogError(const std::string& error, bool threadcall = false,
                         UEControlLogType type = UEControlLogType::ALL);
    static void LogErrorInEitorPack(const std::string& error, bool threadcall = false,
                                    UEControlLogType type = UEControlLogType::ALL);
    static void LogException(const std::string& exception, bool threadcall = false,
                             UEControlLogType type = UEControlLogType::ALL);
    UE_HIDDEN static void LogException(const std::exception& ex, bool threadcall = false,
                                       UEControlLogType type = UEControlLogType::ALL);
    /// Logs `msg`, then `cnt` + 1, "/" and `totalCnt`.
    static void LogProgress(const std::string& msg, int cnt, int totalCnt,
                            UEControlLogType type = UEControlLogType::ALL);

    /// The common path. `ex` may be null; a `file` without a logger counts as `LF_DEFAULT`.
    UE_HIDDEN static void Log(LoggerType type, const std::string& msg, const std::exception* ex, LoggerFile file,
                              bool threadcall);
    /// Null for a value without a logger.
    UE_HIDDEN static UELog* GetLoggerFile(LoggerFile file);
    /// The bit of a line type in a logger's mask.
    static int TypeInt(LoggerType type);
    static std::string GetStackTrace();
    /// As in "[1/9 8:5:3]".
    static std::string GetLogTime();

    /// Appends to this process's log file, which the first text creates.
    static void WriteLog(const std::string& msg);
    /// Appends one line to the bundle log, while `mbBundle` is set.
    static void WriteBundleLog(const std::string& msg);
    /// Makes the next texts start new files. For tests, and after the data folder has changed.
    UE_HIDDEN static void CloseLogFiles();

    /// Writes the loggers' message stores to "UELog.txt".
    static void CreateOutLog();
    static std::string GetAllMsgs();
    static void ClearMsgs();

private:
    static inline std::atomic<LOG_TYPE> msLogType = LOG_TYPE::LOG_NO;
    static inline std::atomic<UEControlLogType> msControlType = UEControlLogType::ALL;
    static inline std::atomic<bool> msLogStackTrace = false;
};

} // namespace RUDavado
