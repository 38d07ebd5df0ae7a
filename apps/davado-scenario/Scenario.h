#pragma once

#include "host/input/Input.h"
#include "host/math/Color.h"
#include "host/object/Basics.h"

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
    /// Writes `name`.png into the folder "screenshots" of the build.
    static void Screenshot(const std::string& name);
    /// By a part of the clip's name. Sounds run in real time, so a short one may be over within a frame.
    static bool IsSoundPlaying(const std::string& name);
    /// The errors and exceptions logged so far, one a line.
    static std::string Errors();
    /// The same without the engine layer's plain error lines, some of which every healthy run writes.
    static std::string Faults();

    /// Switches the log on, and collects it for `Errors` and `Faults` in place of the console.
    UE_HIDDEN static void ListenToLog();
};
