#pragma once

#include "host/object/Basics.h"

namespace Host {

/// The desktop's clipboard; without a visible window, one that only this process sees. Main thread.
class UE_SCRIPT Clipboard {
public:
    UE_PROPERTY static std::string Text();
    UE_PROPERTY static void Text(const std::string& text);
};

} // namespace Host
