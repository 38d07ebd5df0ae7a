#pragma once

#include "host/math/Bounds.h"
#include "host/math/Matrix4x4.h"
#include "host/object/Component.h"

namespace Host {

class Camera;
class GpuBones;
class Material;
class Mesh;
class PropertyBlock;

/// What a renderer hands over to be drawn. The pointers must stay good until the camera is done.
struct Geometry {
    /// Null draws nothing.
    Mesh* mesh = nullptr;
    /// From the mesh's space to the world.
    Matrix4x4 toWorld;
    GpuBones* bones = nullptr;
};

/// The viewpoint for which geometry is asked, for renderers that turn towards it.
struct Viewpoint {
    Vector3 position;
    Vector3 right = Vector3::Right();
    Vector3 up = Vector3::Up();
    Vector3 forward = Vector3::Forward();
    bool orthographic = false;

    static Viewpoint FromView(const Matrix4x4& view, bool orthographic);
    /// The unit direction in which `point` is seen.
    Vector3 DirectionTo(const Vector3& point) const { return orthographic ? forward : (point - position).Normalized(); }
};

/// Base of the components that cameras draw while they are active and enabled. Material i draws sub-mesh i; further
/// materials draw the last sub-mesh again. A new kind overrides `WorldBounds` and `PrepareGeometry`.
class UE_SCRIPT Renderer : public Component {
public:
    /// The shared materials. A slot may be null.
    UE_SAVED List<Ref<Material>> materials;
    /// Within one render queue, lower orders are drawn first.
    UE_SAVED int sortingOrder = 0;
    /// For whoever gathers shadow casters; cameras do not read it.
    UE_SAVED bool castShadows = true;
    /// Projectors draw only on renderers that have it on.
    UE_SAVED bool receiveShadows = true;
    /// Into `Environment::lightMaps`; -1 is none.
    UE_SAVED int lightMapIndex = -1;
    /// Scale (xy) and offset (zw) of the second UV set in the light map.
    UE_SAVED Vector4 lightMapScaleOffset{1, 1, 0, 0};

    /// The first of `materials`, or null.
    UE_PROPERTY Ref<Material> SharedMaterial() const;
    UE_PROPERTY void SharedMaterial(const Ref<Material>& material);
    /// These first replace the materials they answer by copies for this renderer alone, unless that is already done.
    Ref<Material> OwnMaterial();
    List<Ref<Material>> OwnMaterials();

    /// Both copy the values. Setting null or an empty block removes the overrides.
    void GetPropertyBlock(PropertyBlock& block) const;
    void SetPropertyBlock(const Ref<PropertyBlock>& block);
    /// Null when there are none.
    UE_HIDDEN const PropertyBlock* Overrides() const;

    UE_PROPERTY virtual Bounds WorldBounds() const = 0;
    /// Whether some camera drew it in the frame last drawn, or since. Works without a graphics device too.
    UE_PROPERTY bool IsVisible() const;

    /// Called for each camera or command that draws it. Must not run scripts or change the scene.
    UE_HIDDEN virtual Geometry PrepareGeometry(const Viewpoint& viewpoint) = 0;
    UE_HIDDEN void MarkVisible();
    /// Those that are active and enabled, in no particular order.
    UE_HIDDEN static const std::vector<Renderer*>& Running();
    /// Orders renderers that are otherwise equal: the one enabled earlier is drawn first.
    UE_HIDDEN uint64_t EnableSequence() const { return mEnableSequence; }

protected:
    Renderer() = default;

    // A subclass that overrides these calls them.
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Material> MakeOwn(int slot);

    List<Weak<Material>> mOwnMaterials;
    Ref<PropertyBlock> mOverrides;
    std::optional<size_t> mRunningSlot;
    uint64_t mEnableSequence = 0;
    std::optional<uint64_t> mLastVisibleFrame;
};

} // namespace Host
