#pragma once

#include "host/input/Input.h"
#include "host/math/Color.h"
#include "host/object/Basics.h"

/// A member that scripts reach, as a walk over all of them needs it.
struct UE_SCRIPT BoundMember {
    std::string owner; ///< the class as scripts name it: "UEDialog.UIManager"
    std::string name;
    std::string kind; ///< "method", "property", "field" or "constructor"
    bool isStatic = false;
    bool writable = false;     ///< a field or property that scripts may set
    bool takesAddress = false; ///< an overload takes or answers a native address
    /// What each argument of the overload with the most arguments is: "bool", "number", "enum", "string", "type",
    /// "list", "map", "function", "event", "lua", "opaque", "record Host.Vector3" or "object Host.SceneObject".
    Host::List<std::string> parameters;
};

/// What a scenario script can do to the client from outside. Positions are screen pixels from the bottom left.
class UE_SCRIPT Scenario {
public:
    // Events count from the next frame.
    static void MoveMouse(float x, float y);
    static void PressMouse(bool down);
    static void Touch(int finger, Host::TouchPhase phase, float x, float y);
    static void PressKey(Host::Key key, bool down);
    static void Type(const std::string& text);

    /// Of the last frame drawn.
    static Host::Color Pixel(int x, int y);
    /// Writes `name`.png into the folder "screenshots" beside the game's folder; raises an error when it cannot.
    static void Screenshot(const std::string& name);
    /// By a part of the clip's name. Sounds run in real time, so a short one may be over within a frame.
    static bool IsSoundPlaying(const std::string& name);
    /// The errors and exceptions logged so far, one a line.
    static std::string Errors();
    /// The same without the error lines that `AllowErrors` names. Exceptions are always faults.
    static std::string Faults();
    /// Names error lines that a healthy run of this scenario writes, each by the start of its text (what follows the
    /// engine layer's head "--Error:"). They are no faults, whenever they were logged; the names add up for the whole
    /// run, also across script states.
    static void AllowErrors(const Host::List<std::string>& starts);
    /// Allows the starts that a game's own file lists, one a line: lines that begin with "#" and empty ones are left
    /// out, and white space at a line's end is not part of its start. Raises an error when the file cannot be read.
    UE_HIDDEN static void AllowErrorsListedIn(const std::string& path);

    /// Ends the scenario as skipped, since this machine cannot run it: the runner says why and exits with the code
    /// that CTest counts as skipped, unless the log holds faults. Raises an error to unwind the scenario.
    static void Skip(const std::string& why);
    /// Why `Skip` was called, or an empty text.
    UE_HIDDEN static std::string SkippedBecause();

    /// Real seconds that the whole run may take, from the start of the program to the end of the scenario, also
    /// across script states. Once they are over, the scenario fails, naming what it was waiting for.
    UE_PROPERTY static double TimeLimit();
    UE_PROPERTY static void TimeLimit(double seconds);
    /// What is left of `TimeLimit`; below 0 once it is over.
    static double SecondsLeft();

    /// Real seconds from a fixed start, also on the stepped clock, for a scenario that measures itself.
    static double WallSeconds();
    /// The main thread's processor seconds so far.
    static double ThreadSeconds();

    /// Forgets the errors logged so far, for a scenario that provokes them on purpose.
    static void ForgetErrors();

    /// Every class that scripts see, and each of its own members, ordered by class and then by member.
    static Host::List<BoundMember> BoundMembers();

    // What a soak compares from round to round.
    /// Counted objects of every kind: plain objects, scene objects, components and assets. Those that wait in the
    /// network's pools are left out, since there are as many of them as the largest burst of frames so far.
    static double LiveObjects();
    /// Files whose asset is loaded.
    static int LoadedAssets();
    /// Threads of this process, from /proc/self/task.
    static int Threads();
    /// Open file descriptors of this process, from /proc/self/fd.
    static int Descriptors();
    /// Resident memory, from /proc/self/status, once the allocator has given back what it holds free.
    static double ResidentKilobytes();

    /// What the allocator has handed out and not been given back, in all its arenas and in mapped blocks.
    static double HeapKilobytes();
    /// Whether this build has the address sanitizer, whose quarantine of freed memory makes resident memory say
    /// nothing of leaks.
    static bool HasAddressSanitizer();

    /// Asks that, when the game next closes its script state (a logout to the update screen), the scenario be played
    /// again from its start in the new state, rather than fail. It asks for one restart at a time.
    static void PlayAgainInNewState();
    /// Keeps a text across script states, for a scenario that is played again.
    static void Keep(const std::string& name, const std::string& value);
    /// What `Keep` kept under that name, or an empty text.
    static std::string Kept(const std::string& name);
    /// Whether `PlayAgainInNewState` was asked for, and forgets that it was.
    UE_HIDDEN static bool TakePlayAgain();

    /// Switches the log on, and collects it for `Errors` and `Faults` in place of the console.
    UE_HIDDEN static void ListenToLog();
};
