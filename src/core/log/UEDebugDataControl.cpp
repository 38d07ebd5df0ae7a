/*
 * Buffers log lines for the on-screen console and makes or destroys that console. Lines enter
 * through `AddLogIntoBuffer`, which drops them while `isOpen` is false, and readers get copies, so
 * drawing never holds the lock. Scene objects are touched on the main thread alone: an opening
 * asked for elsewhere leaves a flag that the frame hook picks up. New lines also queue a scroll
 * refresh on the console, under the same lock that guards the buffer and the console handle.
 */
#include "core/log/UEDebugDataControl.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "core/log/UIDebugLogConsole.h"
#include "host/object/FrameLoop.h"
#include "host/object/MainThread.h"
#include "host/object/Scene.h"
#include "host/system/Application.h"
#include "host/text/Strings.h"
#include "platform/Platform.h"
#include "platform/UEPlatformUtil.h"

namespace RUDavado {
namespace {

constexpr int MostBufferedLines = 100;
constexpr const char* ConsoleObjectName = "_ScreenConsole";

/// Set when another thread asks for the console, which only the main thread can make.
std::atomic<bool> consoleRequested = false;

// The exchange reads and clears the request in one step, so one request leads to one opening.
void OpenRequestedConsole() {
    if (consoleRequested.exchange(false))
        UEDebugDataControl::ShareInstance()->OpenOrCloseConsole(true);
}

const FrameHook openRequestedConsole(FramePhase::Deliveries, &OpenRequestedConsole);

} // namespace

UEDebugDataControl::LogModel::LogModel(std::string text, LoggerType type) : content(std::move(text)), logType(type) {
    CheckLineCount();
}

void UEDebugDataControl::LogModel::CheckLineCount() {
    lineCount = static_cast<int>(std::count(content.begin(), content.end(), '\n'));
}

Ref<UEDebugDataControl> UEDebugDataControl::ShareInstance() {
    // Never released: worker threads may log while the process ends.
    static const auto* const control = new Ref<UEDebugDataControl>(New<UEDebugDataControl>());
    // The opening stays out of the static's initialiser, and the flag is raised before it: a line
    // logged while the console is being made then finds a finished instance and does not start a
    // second opening.
    static std::atomic_flag usedBefore;
    if (!usedBefore.test_and_set() && Platform::LogType == LOG_TYPE::LOG_FILE_AND_CONSOLE)
        (*control)->OpenOrCloseConsole(true);
    return *control;
}

void UEDebugDataControl::AddLogIntoBuffer(const std::string& msg, LoggerType type) {
    const Ref<UEDebugDataControl> control = ShareInstance();
    if (control->isOpen)
        control->SetLogIntoBuffer(msg, type);
}

void UEDebugDataControl::SetLogIntoBuffer(const std::string& msg, LoggerType type) {
    // A line of another type whose text contains "exception:", in any case, is filed as an
    // exception too, so it outlives the trimming below.
    const bool isException = type == LoggerType::LT_EXCEPTION || Text::ContainsIgnoreCase(msg, "exception:");
    LogModel line(msg, isException ? LoggerType::LT_EXCEPTION : type);

    const std::lock_guard lock(listLock);
    // The count is tested before the line is added. With 101 lines buffered, 3 of them exceptions,
    // the next ordinary line leaves those 3 and becomes the fourth. An exception line skips the
    // trimming.
    if (isException)
        hasException = true;
    else if (mLogBuffer.Count() > MostBufferedLines)
        mLogBuffer.RemoveAll([](const LogModel& old) { return old.logType != LoggerType::LT_EXCEPTION; });
    mLogBuffer.Add(std::move(line));
    // One refresh a tick is enough, and a console that is switched off and not ticked must not gather them.
    if (UIDebugLogConsole* console = mConsole.Get();
        console && !console->actions.Contains(&UIDebugLogConsole::UpdateScrollPosition))
        console->actions.Add(&UIDebugLogConsole::UpdateScrollPosition);
}

List<UEDebugDataControl::LogModel> UEDebugDataControl::GetBufferString() {
    return ShareInstance()->GetOutputLog();
}

List<UEDebugDataControl::LogModel> UEDebugDataControl::GetOutputLog() const {
    const std::lock_guard lock(listLock);
    // The copy is complete before the lock is released, because a return value is built before
    // local objects are destroyed.
    return mLogBuffer;
}

void UEDebugDataControl::CleanLogs() {
    const std::lock_guard lock(listLock);
    mLogBuffer.Clear();
}

void UEDebugDataControl::CopyToClipBoard() {
    std::string text;
    for (const LogModel& line : GetOutputLog()) {
        if (line.logType == LoggerType::LT_EXCEPTION)
            text += line.content + "\n";
    }
    UEPlatformUtil::Get()->CopyTextToSystemClipboard(text);
}

void UEDebugDataControl::OpenOrCloseConsole(bool ret) {
    if (!Application::IsPlaying())
        return;
    isOpen = ret;
    // Each call overwrites the request: an opening on another thread sets it, while a close, or an
    // opening on the main thread, withdraws one still waiting.
    consoleRequested = ret && !IsMainThread();
    if (!IsMainThread())
        return;

    Handle<SceneObject> holder = SceneObject::Find(ConsoleObjectName);
    if (!ret) {
        UEGameObjectUtil::Destroy(mConsole);
        SetConsole(nullptr);
        if (holder) {
            // Out of sight of a reopening in this frame, which would lose its console with the old holder.
            holder->SetActive(false);
            UEGameObjectUtil::Destroy(holder);
        }
    } else if (!mConsole) {
        if (!holder) {
            holder = UEGameObjectUtil::NewGameObject(ConsoleObjectName);
            UEGameObjectUtil::DontDestroyOnLoad(holder);
        }
        SetConsole(holder->AddComponent<UIDebugLogConsole>());
    }
}

bool UEDebugDataControl::NeedPupupException() const {
    return isPopupException && hasException && !RUDavadoRoot::IsEditor();
}

void UEDebugDataControl::SetConsole(const Handle<UIDebugLogConsole>& console) {
    // Threads that add lines read the handle under this lock, so it must not change outside it.
    const std::lock_guard lock(listLock);
    mConsole = console;
}

} // namespace RUDavado
