#pragma once

#include "host/object/Basics.h"

namespace Host {

/// The running program: its folders, its pace and its end. Folders may be read from any thread and never end in "/";
/// the rest belongs to the main thread.
class UE_SCRIPT Application {
public:
    /// The installed game, which holds the packaged folder and the built-in store. The current folder by default.
    UE_PROPERTY static std::string AppFolder();
    /// The files that ship with the game: `AppFolder` + "/StreamingAssets".
    UE_PROPERTY static std::string PackagedFolder();
    /// Where the game may write. Made when first asked for; by default "davado" in the user's XDG data folder.
    UE_PROPERTY static std::string DataFolder();
    /// The engine's own `content/`, found beside the program.
    UE_PROPERTY static std::string EngineContentFolder();
    /// An empty path restores the default.
    UE_HIDDEN static void SetAppFolder(const std::string& path);
    UE_HIDDEN static void SetDataFolder(const std::string& path);

    /// False only in tools that load content without running it.
    UE_PROPERTY static bool IsPlaying();
    UE_HIDDEN static void SetPlaying(bool playing);
    UE_PROPERTY static bool IsMobile();

    /// Frames per second that the main loop does not exceed; 0 or less means no limit.
    UE_PROPERTY static int TargetFrameRate();
    UE_PROPERTY static void TargetFrameRate(int framesPerSecond);

    // The window reports these, and a test may. Behaviours hear of each change.
    UE_PROPERTY static bool IsPaused();
    UE_HIDDEN static void SetPaused(bool paused);
    UE_PROPERTY static bool IsFocused();
    UE_HIDDEN static void SetFocused(bool focused);
    /// Sends the message "OnReceiveLowMemoryWarning" to every active object.
    UE_HIDDEN static void NotifyLowMemory();

    /// Asks the main loop to stop after this frame. The caller runs on.
    static void Quit();
    UE_PROPERTY static bool QuitRequested();

    /// Hands an http, https or mailto address to the user's browser. Answers false for any other.
    static bool OpenUrl(const std::string& url);
    /// When set, it takes the addresses instead of the browser.
    UE_HIDDEN static inline Delegate<void(const std::string&)> urlOpener;
};

} // namespace Host
