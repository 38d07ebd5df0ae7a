#pragma once

#include "host/render/ShaderValues.h"

namespace Host {

/// Values that override a material's for one renderer, without changing the material. Main thread only.
class UE_SCRIPT PropertyBlock : public Object, public ShaderValues {
public:
    UE_PROPERTY bool IsEmpty() const { return HasNoValues(); }
    void Clear() { ClearValues(); }
};

} // namespace Host
