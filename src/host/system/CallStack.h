#pragma once

#include <string>

namespace Host {

/// The native calls that led here, innermost first, one a line. Leaves out itself and `skip` more. Any thread.
std::string CaptureCallStack(int skip = 0);

/// Stops in the debugger when one is attached. Otherwise it does nothing, and the caller goes on.
void BreakIntoDebugger();

} // namespace Host
