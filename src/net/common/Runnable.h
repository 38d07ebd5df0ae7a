#pragma once

#include "core/Prelude.h"

namespace VORN::Common {

/// A task for the `ThreadPool`, which owns it while it waits and runs.
class Runnable : public Object {
public:
    virtual void run() = 0;
    virtual void Reset() {}
};

} // namespace VORN::Common
