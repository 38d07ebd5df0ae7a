#pragma once

#include "model/part/UEModelImplement.h"

namespace Host {
class Mesh;
class SkinnedMeshRenderer;
} // namespace Host

namespace RUDavado {

class UEAnimationClipConfig;

/// The bones and hang points of a model, and the one renderer into which its skins are merged. The instance is
/// inactive until the entity takes it and shows it.
class UEModelSkeleImplement : public UEModelImplement {
public:
    UEModelSkeleImplement() : UEModelImplement(UEMODEL_TYPE::SKELETON) {}

    /// On the root; null until the first merge. Its materials belong to the skins.
    Handle<SkinnedMeshRenderer> SkeletonRender;
    /// What skin pieces are merged into. A whole-body skin shows its template's mesh instead.
    Ref<Mesh> SharedMesh;
    Handle<UEAnimationClipConfig> ClipConf;
    /// From a merge until the next late tick.
    bool InCombineMesh = false;

    bool IsObjectExist() const;
    /// The instance and everything below it, in hierarchy order. Absent without an instance.
    std::optional<List<Handle<Transform>>> GetSkeletonTransform() const;

    /// Adds the renderer, unless it is there.
    void SetSkinRenderer();
    void SetCombineMesh();
    void RemoveMesh();
    /// Leaves the renderer without mesh, bones and materials.
    void RemoveSkinRenderer();

    bool LoadModelPart(const EntityLoadListener& listener) override;
    /// Reports success and failure alike, and answers true.
    bool OnLoadModelAsset(const std::string& name, const Ref<Asset>& asset) override;
    void LateUpdate() override;
    void OnBegin() override;
    void OnReset() override;
    void SetVisible(bool visible) override;
    /// A renderer that was just merged into counts only with `incombine`.
    void GetActiveRenderer(List<Handle<Renderer>>& renderers, bool inattach, bool incombine) const override;
    void DestoryObject() override;
};

} // namespace RUDavado
