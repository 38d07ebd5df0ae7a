/*
 * Hands out the debug configuration path, asking `PlatformLogic` on first use unless a path was
 * set before.
 */
#include "platform/Platform.h"

#include "platform/PlatformLogic.h"

namespace UEPlatform {

std::string Platform::DEBUG_CONFIG_FILE() {
    if (!msDebugConfigFile)
        msDebugConfigFile = PlatformLogic::DebugConfigPath();
    return *msDebugConfigFile;
}

void Platform::DEBUG_CONFIG_FILE(const std::string& path) {
    msDebugConfigFile = path;
}

} // namespace UEPlatform
