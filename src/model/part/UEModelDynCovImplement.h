#pragma once

#include "model/part/UEModelImplement.h"

namespace Host {
struct Matrix4x4;
} // namespace Host

namespace RUDavado {

class UEDynCollideData;

/// The collision shell of a model. It starts loading as soon as it has its record, and the model does not wait for
/// it. It takes part in collision only once `SetTransform` has placed it.
class UEModelDynCovImplement : public UEModelImplement {
public:
    UEModelDynCovImplement() : UEModelImplement(UEMODEL_TYPE::DYNCOV) {}

    std::string dynCovName;
    Handle<Transform> DynCovTrans;

    /// Null until it has arrived, and when its file is damaged.
    const Ref<UEDynCollideData>& CollideData() const { return mDynCollideData; }
    Handle<Transform> GetTransformByName(const std::string& name) const;

    bool LoadConvex();
    /// A damaged file is logged, and counts as loaded.
    void OnLoadConvex(const std::string& name, const Ref<Object>& object);
    void UnLoadConvex();
    /// Moves the shell by `matrix`, and adds it to the scene.
    void SetTransform(const Matrix4x4& matrix);
    void ResetCollisionMan();

    void SetData(const Ref<UEModelCompData>& record) override;
    void DestoryObject() override;
    void OnResetClass() override;

private:
    void Finish(MODEL_PART_LOAD_STATE state);

    Ref<UEDynCollideData> mDynCollideData;
    /// It is in the scene's terrain data.
    bool mPlaced = false;
};

} // namespace RUDavado
