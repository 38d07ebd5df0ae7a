#pragma once

#include "host/object/Basics.h"

namespace Bench {

/// Small methods for measuring the cost of the binding and of hooks.
class UE_SCRIPT ScriptSubject : public Host::Object {
public:
    double Move(double x, double y);
    UE_NO_HOOK double MoveWithoutHook(double x, double y);

private:
    double mDistance = 0;
};

} // namespace Bench
