/*
 * Stores a model's half sizes and an optional override of its skin's render bounds, and moves them
 * to and from files. The Update methods also pass a change on to the model being edited, which
 * they reach through the parent. Outside the editor, or with no model set up, that lookup gives
 * null and nothing shown is touched.
 */
#include "model/data/UEModelAABBData.h"

#include "client/RUDavadoRoot.h"
#include "files/KeyedTransfer.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "model/UEEntityModel.h"

namespace RUDavado {
namespace {

constexpr uint32_t kRenderBoundsVersion = 21;

} // namespace

bool UEModelAABBData::GetAABB(InOut<AABB> box) const {
    // Negating the whole test also turns away NaN, which is not above 0.
    if (!(mCurRadio > 0 && mCurHeight > 0))
        return false;
    // A radius of 0.5 and a height of 1 give a box 1 wide, 2 high and 1 deep. The extents must be
    // set before the minimum and maximum are worked out from them.
    box.Extents({mCurRadio, mCurHeight, mCurRadio});
    box.CompleteMinsMaxs();
    return true;
}

bool UEModelAABBData::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    return Transfer(KeyedTransfer::Reading(file, version));
}

bool UEModelAABBData::LoadText(const Ref<UEEditTextFile>& file, uint32_t version) {
    return Transfer(KeyedTransfer::Reading(file, version));
}

bool UEModelAABBData::Save(const Ref<UEBinaryFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEModelAABBData::SaveText(const Ref<UEEditTextFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEModelAABBData::Transfer(KeyedTransfer io) {
    if (!io)
        return false;
    io("Radio", mCurRadio);
    io("Height", mCurHeight);
    // Files before version 21 end here. Resetting the override keeps bounds from earlier content
    // out of the model just read.
    if (!io.Since(kRenderBoundsVersion)) {
        mOverrideBounds = false;
        mRenderBounds = {};
        return true;
    }
    io.ByteBool("OverrideBounds", mOverrideBounds);
    if (mOverrideBounds) {
        // Read into a copy, because UpdateRenderBounds compares with the field to detect a change:
        // reading into the field itself would make the two equal, and the renderer would not be
        // updated. When writing, the copy stays equal and nothing happens.
        Bounds bounds = mRenderBounds;
        io("center", bounds.center);
        io("extents", bounds.extents);
        UpdateRenderBounds(bounds);
    }
    return true;
}

bool UEModelAABBData::CloneData(const UEModelAABBData& other) {
    mCurRadio = other.mCurRadio;
    mCurHeight = other.mCurHeight;
    mOverrideBounds = other.mOverrideBounds;
    mRenderBounds = other.mRenderBounds;
    return true;
}

void UEModelAABBData::Destroy() {
    UpdateRadio(0);
    UpdateHeight(0);
}

void UEModelAABBData::UpdateRadio(float value) {
    UpdateHalfSize(mCurRadio, value);
}

void UEModelAABBData::UpdateHeight(float value) {
    UpdateHalfSize(mCurHeight, value);
}

void UEModelAABBData::UpdateHalfSize(float& halfSize, float value) {
    // Outside the editor the value is not even stored, as the exchange is then skipped.
    if (!RUDavadoRoot::IsEditor() || std::exchange(halfSize, value) == value)
        return;
    if (const Ref<UEEntityModel> model = EditedModel())
        model->UpdateAABBInEditor();
}

void UEModelAABBData::UpdateOverrideBounds(bool value) {
    // The flag is stored in either case. Switching it on starts from the renderer's present
    // bounds; switching it off leaves both the renderer and the kept bounds as they are.
    if (std::exchange(mOverrideBounds, value) == value || !value)
        return;
    if (const Handle<SkinnedMeshRenderer> renderer = EditedRenderer()) {
        mRenderBounds = renderer->LocalBounds();
        SelectModel();
    }
}

void UEModelAABBData::UpdateRenderBounds(const Bounds& bounds) {
    if (!mOverrideBounds || bounds == mRenderBounds)
        return;
    mRenderBounds = bounds;
    if (const Handle<SkinnedMeshRenderer> renderer = EditedRenderer()) {
        renderer->LocalBounds(bounds);
        SelectModel();
    }
}

void UEModelAABBData::SelectModel() {}

Ref<UEEntityModel> UEModelAABBData::EditedModel() const {
    return RUDavadoRoot::IsEditor() && Parent ? Parent->ModelImplement : nullptr;
}

Handle<SkinnedMeshRenderer> UEModelAABBData::EditedRenderer() const {
    const Ref<UEEntityModel> model = EditedModel();
    if (!model || !model->Skeleton())
        return nullptr;
    return As<SkinnedMeshRenderer>(model->GetSpecialRender(UEMODEL_TYPE::SKIN, ""));
}

} // namespace RUDavado
