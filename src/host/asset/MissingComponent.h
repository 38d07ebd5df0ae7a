#pragma once

#include "host/object/Component.h"

namespace Host {

/// Stands where a template or level names a component class that this program does not have.
class UE_SCRIPT MissingComponent : public Component {
public:
    UE_SAVED std::string className;
};

} // namespace Host
