#pragma once

#include "host/math/Quaternion.h"
#include "model/part/UEModelImplement.h"

namespace RUDavado {

/// An extra hang point that goes where "Bip001" goes, but never turns. It loads nothing, and never reports.
class UEModelNodeImplement : public UEModelImplement {
public:
    UEModelNodeImplement() : UEModelImplement(UEMODEL_TYPE::NODE) {}

    Handle<Transform> NodeTrans;

    /// Puts the node under the entity, unless it has a parent.
    void SetParent();
    // The model calls both in every tick while it is visible.
    void Begin();
    void TickMove();
    Handle<Transform> GetTransformByName(const std::string& name) const;
    void SetPosition(const Vector3& position);

    /// Makes the node.
    void SetData(const Ref<UEModelCompData>& record) override;
    void OnLoadGameObject() override;
    /// A node that hangs under the entity goes with the entity's object.
    void DestoryObject() override;
    void OnResetClass() override;

private:
    Handle<Transform> mSpinTrans;
    Quaternion mNodeQuat;
};

} // namespace RUDavado
