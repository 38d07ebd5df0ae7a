#pragma once

// The network library's log lines, which may come from any thread.

#include <exception>
#include <string>

namespace VORN::NetLog {

void Info(const std::string& text);
void Error(const std::string& text);
// These write two error lines.
void MessageThenStack(const std::exception& failure);
void StackThenMessage(const std::exception& failure);

} // namespace VORN::NetLog
