#pragma once

#include "core/Prelude.h"

namespace Testing {

class UE_SCRIPT EditedBase : public Host::Object {
public:
    UE_ATTRIBUTE(DisplayName, "速度") UE_ATTRIBUTE(PropertyShow, ReadOnly) UE_PROPERTY float Speed() const { return 1; }

    UE_PROPERTY int Level() const { return 0; }

    UE_ATTRIBUTE(MinMaxRange, -1, 2.5f) int count = 0;
};

class UE_SCRIPT EditedPart : public EditedBase {
public:
    UE_ATTRIBUTE(EditorField, BindPoint) UE_PROPERTY std::string Bone() const { return {}; }
    UE_PROPERTY float Speed() const { return 2; }
    UE_ATTRIBUTE(PropertyShow) UE_ATTRIBUTE(PropertyNotSupport) UE_PROPERTY float Weight() const { return 0; }
    UE_ATTRIBUTE(EditorField, UEEditorFieldTypes::NameOfObject)
    UE_ATTRIBUTE(DisplayName, "") UE_PROPERTY int Rank() const { return 0; }
    /// Declared again with another type: both are listed.
    UE_PROPERTY std::string Level() const { return {}; }
};

} // namespace Testing
