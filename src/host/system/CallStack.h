#pragma once

#include <string>

namespace Host {

/// The native calls that led here, innermost first, one a line. Leaves out itself and `skip` more. Any thread.
std::string CaptureCallStack(int skip = 0);

/// The C++ spelling of a mangled symbol or of a type's native name; the text itself when it is neither.
std::string Demangle(const char* symbol);

/// Stops in the debugger when one is attached. Otherwise it does nothing, and the caller goes on.
void BreakIntoDebugger();

} // namespace Host
