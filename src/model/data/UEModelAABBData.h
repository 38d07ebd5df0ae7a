#pragma once

#include "core/Prelude.h"
#include "host/math/Bounds.h"

namespace Host {
class SkinnedMeshRenderer;
} // namespace Host

namespace RUDavado {

class KeyedTransfer;
class UEBinaryFile;
class UEEditTextFile;
class UEEntityModel;
class UEModelData;
struct AABB;

/// The size of a model, and optionally the bounds of its merged skin. The model data owns it. Main thread only.
class UEModelAABBData : public Object {
public:
    explicit UEModelAABBData(const Ref<UEModelData>& parent) : Parent(parent) {}

    Weak<UEModelData> Parent;
    /// Not stored.
    std::string AABBDesc;

    /// The half size along x and z. It and the height can be set in the editor only.
    float Radio() const { return mCurRadio; }
    void Radio(float radius) { UpdateRadio(radius); }
    /// The half size along y.
    float Height() const { return mCurHeight; }
    void Height(float height) { UpdateHeight(height); }
    bool OverrideBounds() const { return mOverrideBounds; }
    void OverrideBounds(bool overrides) { UpdateOverrideBounds(overrides); }
    /// In the skeleton's space. They count, and can be set, only with `OverrideBounds`.
    const Bounds& RenderBounds() const { return mRenderBounds; }
    void RenderBounds(const Bounds& bounds) { UpdateRenderBounds(bounds); }

    /// Sizes the box around the centre it has. False, leaving it alone, unless both half sizes are above 0.
    bool GetAABB(InOut<AABB> box) const;

    bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    bool LoadText(const Ref<UEEditTextFile>& file, uint32_t version);
    bool Save(const Ref<UEBinaryFile>& file);
    bool SaveText(const Ref<UEEditTextFile>& file);
    /// False when the file is not open in that direction.
    bool Transfer(KeyedTransfer io);
    bool CloneData(const UEModelAABBData& other);
    void Destroy();

    // In the editor these also update the model that is shown.
    void UpdateRadio(float value);
    void UpdateHeight(float value);
    void UpdateOverrideBounds(bool value);
    void UpdateRenderBounds(const Bounds& bounds);
    /// For an editing tool to override: the renderer's bounds have changed.
    void SelectModel();

private:
    void UpdateHalfSize(float& halfSize, float value);
    Ref<UEEntityModel> EditedModel() const;
    Handle<SkinnedMeshRenderer> EditedRenderer() const;

    float mCurRadio = 0;
    float mCurHeight = 0;
    bool mOverrideBounds = false;
    Bounds mRenderBounds;
};

} // namespace RUDavado
