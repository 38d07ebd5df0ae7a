#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class Template;
} // namespace Host

namespace RUDavado {

/// Hangs an object on one of its own object's descendants, when `ApplyAttach` is called.
class UEAttachToBone : public Behaviour {
public:
    /// The descendant to hang it from.
    UE_SAVED std::string HangHH = "HH_RightHandWeapon";
    /// The point of the hung object that goes there.
    UE_SAVED std::string HangCC = "CC_Weapon";
    /// What is made and hung when `AttachObjTrans` is not set.
    UE_SAVED Ref<Template> AttachObj;
    UE_SAVED Handle<Transform> AttachObjTrans;

    /// Notes the transforms of its tree by name; of several with one name, the first.
    void setTransform();
    UE_MESSAGE void ApplyAttach();

protected:
    void Awake() override;

private:
    OrderedMap<std::string, Handle<Transform>> mDictSkeletonTransforms;
};

} // namespace RUDavado
