#pragma once

#include "model/part/UEModelImplement.h"

namespace Host {
class Material;
class SkinnedMeshRenderer;
class Template;
} // namespace Host

namespace RUDavado {

class UEModelSkinConfig;

/// A body, hair or head piece, or a whole-body skin. Its template is never instantiated: the part binds the template's
/// renderers to the skeleton's bones by name, and the model merges what they draw into the skeleton's renderer.
class UEModelSkinImplement : public UEModelImplement {
public:
    using BoneList = List<Handle<Transform>>;
    /// In the order of the template's renderers, which becomes that of the sub-meshes.
    using RendererBones = OrderedMap<Handle<SkinnedMeshRenderer>, BoneList>;

    UEModelSkinImplement();

    std::string SkinPathName;
    SkinModelType SkinType = SkinModelType::All;
    /// A dye that waits for the next merge.
    Ref<FashionDyeingInfo> DyeingInfo;

    bool IsSkinType(SkinModelType type) const { return type == SkinType; }
    /// `name`, or else `SkinPathName`. In the editor the record's path comes first, and its type is taken too.
    std::string GetSkinPathName(const std::string& name);

    void SetData(const Ref<UEModelCompData>& record) override;
    bool LoadModelPart(const EntityLoadListener& listener) override;
    bool OnLoadModelAsset(const std::string& name, const Ref<Asset>& asset) override;
    void SendLoadType(UEMODEL_TYPE type, const std::string& hangerName) override;
    bool IsLoaded() const override;
    void DestoryObject() override;
    void OnResetClass() override;

    /// One bone that the skeleton lacks fails the whole skin.
    bool BindToSkeleton() override;
    bool BuildSkinBoneList(const Ref<UEEntityModel>& model, const Handle<SceneObject>& skinobj,
                           const List<Handle<SkinnedMeshRenderer>>& smrs, RendererBones& bones) const;
    std::optional<List<std::string>> GetBonesInConfig(const UEModelSkinConfig& config,
                                                      const std::string& rendername) const;
    bool SetSkinMapData(const RendererBones& bones);
    bool SetSkinData(const Handle<SkinnedMeshRenderer>& renderer, const BoneList& bones);
    /// On low-memory devices only.
    void RemoveNormalMap(const Handle<SkinnedMeshRenderer>& renderer) const;

    /// The piece has materials of its own.
    bool IsMaterialReady() const;
    /// Dyes the piece now or, before its materials are ready, after the next merge.
    bool FashionDyeing(const Ref<FashionDyeingInfo>& info);
    /// Null stands for the dye that waits.
    bool Dyeing(const Ref<FashionDyeingInfo>& info) override;
    const List<Ref<Material>>& GetIntanceMaterials() const;

protected:
    void OnConstructed() override;

private:
    /// The shared asset whose root is the part's object.
    Ref<Template> mTemplate;
};

} // namespace RUDavado
