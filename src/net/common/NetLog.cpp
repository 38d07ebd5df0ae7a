#include "net/common/NetLog.h"

#include "core/UELogMan.h"
#include "host/system/CallStack.h"

namespace VORN::NetLog {

void Info(const std::string& text) {
    UELogMan::LogMsg(text, true);
}

void Error(const std::string& text) {
    UELogMan::LogError(text, true);
}

void MessageThenStack(const std::exception& failure) {
    Error(failure.what());
    Error(CaptureCallStack(1));
}

void StackThenMessage(const std::exception& failure) {
    Error(CaptureCallStack(1));
    Error(failure.what());
}

} // namespace VORN::NetLog
