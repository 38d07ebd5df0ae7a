#pragma once

#include "core/Prelude.h"
#include "host/render/Mesh.h"
#include "model/ModelTypes.h"

namespace Host {
class Material;
class SkinnedMeshRenderer;
} // namespace Host

namespace RUDavado {

class FashionDyeingInfo;
class UEModelSkeleImplement;
class UEModelSkinImplement;

/// Carries skins into a skeleton's renderer. Each skin part owns one, which holds what the skin contributes and owns
/// its copies of the materials. A further one, `Instance`, merges those of one model at a time. Main thread only.
class UESkinCombineData : public Object {
public:
    static constexpr char SKIN_TINT_COLOR_ONE[] = "_tintColor1";
    static constexpr char SKIN_TINT_COLOR_TWO[] = "_tintColor2";

    /// The combiner.
    static Ref<UESkinCombineData> Instance();

    /// The owning part; in the combiner, the part that is reported after the merge.
    Weak<UEModelSkinImplement> ModelSkin;
    /// The template's renderer, for a whole-body skin.
    Handle<SkinnedMeshRenderer> SkinRender;
    /// What the merged renderer shows of this skin, and what dyeing changes.
    List<Ref<Material>> InstanceMaterials;
    bool IsMaterialReady = false;
    /// What the combiner is to merge.
    List<Ref<UESkinCombineData>> CombineDataLst;

    // Filling a skin's data

    /// A whole-body skin.
    void SetCombineInfo(const Handle<SkinnedMeshRenderer>& renderer, const List<Handle<Transform>>& bones,
                        SkinModelType skintype);
    /// One sub-mesh of a piece, with a bone for each bind pose of its mesh.
    void SetCombineInfo(const MeshPiece& instance, const List<Handle<Transform>>& bones);
    /// One slot, which may be empty, for each sub-mesh.
    void SetMaterials(const List<Ref<Material>>& materials, SkinModelType skintype);
    int GetInstancesCount() const { return mCombineInstances.Count(); }

    // Merging

    void CombineData(const Ref<UESkinCombineData>& data);
    void SetSkinRender(const Ref<UEModelSkeleImplement>& skeleton);
    /// Shows the first entry, a whole-body skin, with its template's own mesh and fresh materials.
    void ProcessAllType(UEModelSkeleImplement& skeleton);
    /// Merges the pieces into the skeleton part's own mesh. A piece that was merged before keeps its materials.
    void ProcessSubType(UEModelSkeleImplement& skeleton);

    // Materials

    void AddInstanceMaterial(const Ref<Material>& material);
    /// Sets the copies aside. The renderer may go on showing them until the next `DestroyLastMat`.
    void ClearInstanceMaterial();
    void DestroyLastMat();
    /// Always answers true.
    bool FashionDyeing(const FashionDyeingInfo& info);
    /// On low-memory devices only.
    static void RemoveNormalMap(const Ref<Material>& material);

    /// Forgets the geometry and the entries. The copies of the materials stay.
    void Clear();
    void OnDestroy();

private:
    /// Replaces the copies by new ones of `shared`.
    void InstanceSlots(const List<Ref<Material>>& shared);

    List<MeshPiece> mCombineInstances;
    List<Ref<Material>> mMaterials;
    List<Handle<Transform>> mBones;
    /// `InstanceMaterials` in their slots, with the empty slots kept.
    List<Ref<Material>> mInstancedSlots;
    List<Ref<Material>> mLastMat;
};

} // namespace RUDavado
