#pragma once

#include "host/math/Vector2.h"

/// Works a finger on the screen, in pixels from the bottom left. Each call runs the frames that it needs.
namespace Testing::Finger {

void Down(const Host::Vector2& position, int finger = 0);
/// In equal steps, one a frame.
void Move(const Host::Vector2& from, const Host::Vector2& to, int frames = 5, int finger = 0);
void Up(const Host::Vector2& position, int finger = 0);
void Tap(const Host::Vector2& position);
/// Lifts the finger while it still moves.
void Drag(const Host::Vector2& from, const Host::Vector2& to, int frames = 5);

} // namespace Testing::Finger
