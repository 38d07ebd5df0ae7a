#pragma once

#include "core/Prelude.h"

namespace Testing {

class UE_SCRIPT EditedBase : public Host::Object {
public:
    UE_ATTRIBUTE(DisplayName, "速度") UE_ATTRIBUTE(PropertyShow, ReadOnly) UE_PROPERTY float Speed() const { return 1; }

    UE_ATTRIBUTE(MinMaxRange, -1, 2.5f) int count = 0;
};

class UE_SCRIPT EditedPart : public EditedBase {
public:
    UE_ATTRIBUTE(EditorField, BindPoint) UE_PROPERTY std::string Bone() const { return {}; }
    UE_PROPERTY float Speed() const { return 2; }
};

} // namespace Testing
