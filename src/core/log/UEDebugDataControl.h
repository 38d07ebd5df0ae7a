#pragma once

#include "core/UELogMan.h"

#include <mutex>

namespace RUDavado {

class UIDebugLogConsole;

/// The lines behind the on-screen console, and the console's life. There is one, for the whole process.
/// Any thread may add lines; the rest belongs to the main thread.
class UEDebugDataControl : public Object {
public:
    struct LogModel {
        LogModel(std::string text, LoggerType type);
        void CheckLineCount();

        /// The number of line feeds in `content`.
        int lineCount = 0;
        std::string content;
        LoggerType logType;
    };

    /// Lines are buffered only while this is set.
    std::atomic<bool> isOpen = false;
    /// An exception line has come since the console last took note of one.
    std::atomic<bool> hasException = false;
    /// Whether exception lines may force the console open.
    bool isPopupException = true;

    /// Made on first use, when it opens the console if the platform's log type asks for that.
    static Ref<UEDebugDataControl> ShareInstance();

    static void AddLogIntoBuffer(const std::string& msg, LoggerType type);
    /// A full buffer drops its ordinary lines and keeps the exceptions.
    void SetLogIntoBuffer(const std::string& msg, LoggerType type);
    /// Copies, oldest first, since other threads may add lines at any time.
    static List<LogModel> GetBufferString();
    List<LogModel> GetOutputLog() const;
    void CleanLogs();
    /// Copies the exception lines only.
    void CopyToClipBoard();

    /// Asked on another thread, the window appears with the next frame; lines are buffered at once.
    void OpenOrCloseConsole(bool ret);
    bool NeedPupupException() const;

private:
    friend class UIDebugLogConsole;

    void SetConsole(const Handle<UIDebugLogConsole>& console);

    /// Guards the buffer, `mConsole` and the console's pending actions. No hook runs while it is held.
    mutable std::mutex listLock;
    List<LogModel> mLogBuffer;
    Handle<UIDebugLogConsole> mConsole;
};

} // namespace RUDavado
