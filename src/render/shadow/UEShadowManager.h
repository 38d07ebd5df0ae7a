#pragma once

#include "host/math/Bounds.h"
#include "host/math/Matrix4x4.h"
#include "render/AssetLease.h"
#include "render/shadow/ShadowData.h"

namespace Host {
class CommandBuffer;
class Material;
class Projector;
class Renderer;
class RenderTexture;
class Template;
} // namespace Host

namespace RUDavado {

class UETransformForShadow;

enum class ShadowLv { NONE = 0, REALTIME_LOW = 1, REALTIME_HIGH = 2 };

/// The characters' shadows: each frame it draws the nearest casters as the sun sees them, with pass 1 of their first
/// material, and projects that picture onto the scene. It also keeps a pool of blob shadows for those who want one.
/// One for the process, ticked by the engine root. Main thread only.
class UEShadowManager : public Object {
public:
    // By level: how many casters are drawn, within which squared distance, into a texture of which size.
    static constexpr int SHOW_SHADOW_COUNT_LOW = 10;
    static constexpr float SHOW_SHADOW_RADIUS_SQR_LOW = 100;
    static constexpr int RTSIZE_LOW = 1024;
    static constexpr int SHOW_SHADOW_COUNT_HIGH = 20;
    static constexpr float SHOW_SHADOW_RADIUS_SQR_HIGH = 225;
    static constexpr int RTSIZE_HIGH = 2048;
    /// Around the cut-scene camera.
    static constexpr float SHOW_SHADOW_RADIUS_SQR_FORSEQUENCER = 400;
    /// Real seconds between two sorts of the casters.
    static constexpr float MIN_SORT_TIME = 1;
    static inline const std::string Shadow_Plane_Res = "Assets&Resources&Effect&Program&Prefabs&Shadow.template";
    static inline const std::string ShadowReceiver_Shader =
        "Assets&Resources&shader&Shadow&ShadowReceiverForProjector.shader";

    UE_SCRIPT static inline float CurShowShadowRadiusSqr = SHOW_SHADOW_RADIUS_SQR_HIGH;
    UE_SCRIPT UE_PROPERTY static float ShowShadowRadius() { return std::sqrt(CurShowShadowRadiusSqr); }
    UE_SCRIPT UE_PROPERTY static void ShowShadowRadius(float radius) { CurShowShadowRadiusSqr = radius * radius; }

    /// From clip space to texture space.
    UE_SCRIPT Matrix4x4 BiasMatrix{{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1}};

    UE_SCRIPT static Ref<UEShadowManager> GetInstance();

    /// Builds what the level needs, and forgets the casters.
    UE_SCRIPT void SetShadowLv(ShadowLv lv);
    UE_SCRIPT ShadowLv GetShadowLv() const { return mShadowLvl; }
    UE_SCRIPT bool IsShowShadow() const { return mShadowEnable && mShadowLvl > ShadowLv::NONE; }
    UE_SCRIPT void SetShadowEnable(bool enable);
    /// `sunDir` is where the light travels. It holds until the scene's own sun takes over.
    UE_SCRIPT void OnEnterScene(const Vector3& sunDir, bool enableShadow);
    UE_SCRIPT void OnLeaveScene();

    /// Actors call it in every frame in which they should cast.
    UE_SCRIPT void AddShadowCaster(const Ref<UEActorEntity>& actor);
    UE_SCRIPT void RemoveShadowCaster(const Ref<UEActorEntity>& actor);

    void Update();
    void ResetData();
    /// Frees everything; a later `SetShadowLv` builds it again.
    void Destroy();

    UE_SCRIPT Ref<RenderTexture> GetShadowRT() const { return mShadowRt; }
    UE_SCRIPT void DestroyShadowRt(InOut<Ref<RenderTexture>> rt);
    /// Null while its shader cannot be found.
    UE_SCRIPT UE_PROPERTY Ref<Material> ProjectorMaterial();
    /// Switches the projector on.
    UE_SCRIPT void SetShadowReceiverObjMaterial();
    /// Only kept, for scripts.
    UE_SCRIPT void SetShadowReceiverMaterials(const List<Ref<Material>>& materials);
    UE_SCRIPT List<Ref<Material>>& GetShadowReceiverMaterials() { return mShadowReceiverMaterials; }

    // Blob shadows. Whoever takes a plane sets its caster, and ticks the pool.
    UE_SCRIPT void LoadShadowPlaneRes(const std::string& path);
    /// Null until the template has arrived.
    Ref<ShadowPlaneData> GetFreeShadowPlane();
    /// Moves the planes in use, hides the free ones, and destroys those that are too many.
    void TickShadowPlanePool();

    /// Forgets the instance, when the host shuts down.
    static void Shutdown();

private:
    static constexpr int kInitialShowCount = 5;
    static constexpr int shadowPlanePoolMaxCount = 30;
    /// From a caster's position to its blob.
    static constexpr Vector3 mOffset{0, 0.02f, 0};

    void CreateShadowCommandLightAndRt(Ref<CommandBuffer>& cb, Ref<UETransformForShadow>& light, Ref<RenderTexture>& rt,
                                       int size) const;
    void CreateProjector();
    void HideProjector();
    void OnLoadShadowPlaneRes(const std::string& name, const Ref<Object>& asset);

    void SortShadowData();
    void GatherRenderers();
    void ForgetRenderers();
    /// Around the gathered renderers, in the light's space.
    Bounds CasterBox() const;
    void DrawCasters();
    void Project(const Vector3& halfSize);
    void RemoveShadowCasterFromLst();

    static Ref<UEShadowManager> msInstance;

    List<ShadowData> mShadowDataLst;
    List<Ref<ShadowPlaneData>> ShadowPlanePool;
    Ref<Template> mShadowPrefab;
    AssetLease mShadowPrefabLease;
    Handle<Transform> mShadowRoot;
    ShadowLv mShadowLvl = ShadowLv::REALTIME_HIGH;
    Ref<RenderTexture> mShadowRt;
    bool mShadowEnable = false;
    Vector3 mSunDir;
    List<Ref<Material>> mShadowReceiverMaterials;
    Ref<Material> mProjectorMaterial;
    Ref<CommandBuffer> mCommandBuffer;
    Ref<UETransformForShadow> mShadowLight;
    Matrix4x4 mProjectionMatrix;
    List<Handle<Renderer>> mCacheRenders;
    /// Those of them that are kept from receiving meanwhile, since they would be covered by their own silhouette.
    List<Handle<Renderer>> mSparedRenders;
    Handle<SceneObject> mProjectorGO;
    Handle<Transform> mProjectorTr;
    Handle<Projector> mProjector;
    /// Real seconds; 0 before the first update.
    double mLastSortTime = 0;
    int mCurShowCount = kInitialShowCount;
};

} // namespace RUDavado
