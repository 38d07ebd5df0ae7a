/*
 * Draws the casters' silhouettes from the sun into one texture and has a projector lay it over the
 * scene. `SetShadowLv` builds the texture, light pose, command buffer and projector, and `Update`
 * does nothing until all four exist. Each update turns the light, sorts the records, gathers
 * renderers, fits a box around them, draws, projects, and then drops the records that can no
 * longer show. The later steps use the light pose and projection matrix left by the earlier ones,
 * so their order matters. The pool of shadow planes runs apart from this and `Update` does not
 * tick it.
 */
#include "render/shadow/UEShadowManager.h"

#include "client/RUDavadoRoot.h"
#include "client/UEMacroConf.h"
#include "core/UEGameObjectUtil.h"
#include "core/UELogMan.h"
#include "entity/UEActorEntity.h"
#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/render/CommandBuffer.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/Projector.h"
#include "host/render/RenderTexture.h"
#include "host/render/Shader.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "render/material/UEMaterialUtil.h"
#include "render/shadow/UETransformForShadow.h"
#include "scene/UEScene.h"
#include "scene/environment/UELightMan.h"

namespace RUDavado {
namespace {

constexpr int kCasterPass = 1;
// How far the projection reaches beyond the casters' box, along the light.
constexpr float kNearMarginMetres = 3;
constexpr float kFarMarginMetres = 4;
constexpr float kLeastHalfSizeMetres = 0.01f;

const FrameHook forgetAtShutdown(FramePhase::Shutdown, &UEShadowManager::Shutdown, -50);

// The manager outlives scenes, so what it creates must survive a scene load too. Otherwise its
// handles would go dead at the next change of scene.
Handle<SceneObject> NewLastingObject(const std::string& name) {
    const Handle<SceneObject> object = UEGameObjectUtil::NewGameObject(name);
    UEGameObjectUtil::DontDestroyOnLoad(object);
    return object;
}

// Only a skinned renderer with a mesh is counted by its submeshes. Anything else counts as one, so
// just submesh 0 is drawn.
int CastingSubMeshCount(const Handle<Renderer>& renderer) {
    const auto skin = As<SkinnedMeshRenderer>(renderer);
    return skin && skin->mesh ? skin->mesh->SubMeshCount() : 1;
}

} // namespace

Ref<UEShadowManager> UEShadowManager::msInstance;

Ref<UEShadowManager> UEShadowManager::GetInstance() {
    if (!msInstance)
        msInstance = New<UEShadowManager>();
    return msInstance;
}

void UEShadowManager::Shutdown() {
    // The static is emptied first, and the local reference keeps the instance alive until
    // `Destroy` has run.
    if (const Ref<UEShadowManager> instance = std::exchange(msInstance, {}))
        instance->Destroy();
    // The radius is static and scripts can change it, so `Destroy` on the instance does not put it
    // back.
    CurShowShadowRadiusSqr = SHOW_SHADOW_RADIUS_SQR_HIGH;
}

// Casters are dropped even when the level stays the same. Below `REALTIME_LOW` only the texture
// goes. The light, command buffer and projector stay and are reused when the level rises again.
void UEShadowManager::SetShadowLv(ShadowLv lv) {
    mShadowLvl = lv;
    ResetData();
    // Made at each level, `NONE` included, because the pooled planes hang from it.
    if (!mShadowRoot)
        mShadowRoot = NewLastingObject("ShadowRoot")->GetTransform();
    if (lv < ShadowLv::REALTIME_LOW) {
        DestroyShadowRt(mShadowRt);
        return;
    }
    const bool low = lv == ShadowLv::REALTIME_LOW;
    mCurShowCount = low ? SHOW_SHADOW_COUNT_LOW : SHOW_SHADOW_COUNT_HIGH;
    CurShowShadowRadiusSqr = low ? SHOW_SHADOW_RADIUS_SQR_LOW : SHOW_SHADOW_RADIUS_SQR_HIGH;
    CreateShadowCommandLightAndRt(mCommandBuffer, mShadowLight, mShadowRt, low ? RTSIZE_LOW : RTSIZE_HIGH);
    if (!mProjector)
        CreateProjector();
}

void UEShadowManager::CreateShadowCommandLightAndRt(Ref<CommandBuffer>& cb, Ref<UETransformForShadow>& light,
                                                    Ref<RenderTexture>& rt, int size) const {
    // A texture of another size is exchanged: going from low to high, 1024 differs from 2048, so
    // the old one is released and a new one taken. At an unchanged size the texture is kept.
    if (rt && rt->Width() != size)
        RenderTexture::ReleaseTemporary(std::exchange(rt, {}));
    if (!rt) {
        rt = RenderTexture::GetTemporary(size, size, 0, TextureFormat::R8);
        rt->Name("ShadowRt");
    }
    if (!light)
        light = New<UETransformForShadow>();
    // Set on a kept light as well, so that a new scene's sun counts before the first update.
    light->forward(mSunDir);
    if (!cb)
        cb = New<CommandBuffer>("ShadowMap");
}

void UEShadowManager::CreateProjector() {
    mProjectorGO = NewLastingObject("ShadowProjector");
    // Stays off until `Project` has placed it.
    mProjectorGO->SetActive(false);
    mProjectorTr = mProjectorGO->GetTransform();
    mProjector = mProjectorGO->AddComponent<Projector>();
}

void UEShadowManager::HideProjector() {
    // `CreateProjector` sets both handles together, so this check covers the object too.
    // `ResetData` gets here before there is a projector.
    if (mProjector)
        mProjectorGO->SetActive(false);
}

// Built on first use, and again when the material has lost its shader. A failed search stores
// null, so the next call searches again. `Project` gets here in each frame that has casters.
Ref<Material> UEShadowManager::ProjectorMaterial() {
    if (!mProjectorMaterial || !mProjectorMaterial->CurrentShader()) {
        const Ref<Shader> shader = UEMacroConf::GetShader(ShadowReceiver_Shader);
        mProjectorMaterial = shader ? New<Material>(shader) : nullptr;
    }
    return mProjectorMaterial;
}

void UEShadowManager::SetShadowReceiverObjMaterial() {
    if (!mProjector)
        return;
    mProjector->material = ProjectorMaterial();
    mProjectorGO->SetActive(true);
}

void UEShadowManager::SetShadowReceiverMaterials(const List<Ref<Material>>& materials) {
    mShadowReceiverMaterials = materials;
}

void UEShadowManager::DestroyShadowRt(InOut<Ref<RenderTexture>> rt) {
    if (!rt)
        return;
    rt->DiscardContents();
    // The exchange empties the caller's own reference. After a drop to `NONE`, this is what makes
    // `CreateShadowCommandLightAndRt` take a new texture later.
    UEGameObjectUtil::Destroy(std::exchange(rt, {}));
}

// Switching off takes effect at once: the casters are forgotten, their renderers receive shadows
// again and the projector is hidden. Switching on only sets the flag, and actors must add
// themselves anew.
void UEShadowManager::SetShadowEnable(bool enable) {
    mShadowEnable = enable;
    if (!enable)
        ResetData();
}

void UEShadowManager::OnEnterScene(const Vector3& sunDir, bool enableShadow) {
    LoadShadowPlaneRes(Shadow_Plane_Res);
    // Must come before `SetShadowLv`, which hands this direction to the light.
    mSunDir = sunDir;
    mShadowEnable = enableShadow;
    SetShadowLv(mShadowLvl);
}

void UEShadowManager::OnLeaveScene() {
    SetShadowEnable(false);
}

// Each record gets its `OnDestroy` before the list lets go of it. The renderers must get their
// flags back here too, since no later update may come to do it.
void UEShadowManager::ResetData() {
    for (ShadowData& record : mShadowDataLst)
        record.OnDestroy();
    mShadowDataLst.Clear();
    ForgetRenderers();
    HideProjector();
}

// Safe to repeat each frame: an actor that already has a record is not added again, and a null
// actor is ignored.
void UEShadowManager::AddShadowCaster(const Ref<UEActorEntity>& actor) {
    const auto holdsActor = [&](const ShadowData& record) { return actor == record.mShadowCaster; };
    if (actor && IsShowShadow() && std::ranges::none_of(mShadowDataLst, holdsActor))
        mShadowDataLst.Add({actor});
}

// The record is not taken out here. `RemoveShadowCasterFromLst` does that at the end of an update,
// once `CanShow` is false.
void UEShadowManager::RemoveShadowCaster(const Ref<UEActorEntity>& actor) {
    for (ShadowData& record : mShadowDataLst) {
        if (actor == record.mShadowCaster)
            record.OnDestroy();
    }
}

void UEShadowManager::Update() {
    if (!IsShowShadow() || !mShadowLight || !mCommandBuffer || !mShadowRt || !mProjector)
        return;
    // The direction is set before anything is measured, because the casters' box is taken in the
    // light's space.
    if (const Ref<UEScene> scene = RUDavadoRoot::Scene())
        mShadowLight->forward(scene->LightMan()->SunDir());
    SortShadowData();
    GatherRenderers();
    if (mCacheRenders.empty()) {
        // With no casters this only clears the texture to white, so that holders of `GetShadowRT`
        // do not keep seeing the last silhouettes.
        DrawCasters();
        HideProjector();
    } else {
        const Bounds box = CasterBox();
        // A flat or empty box would give the projection a width, height or depth near zero, which
        // it divides by.
        const Vector3 half = Vector3::Max(box.extents, Vector3::One() * kLeastHalfSizeMetres);
        // Moves the light to the middle of the box, so the box then spans -half to +half in light
        // space and the projection can be symmetric. With `half.z` 2, the near and far arguments
        // are 5 and -6, which cover light-space z from -5 to 6: 3 m before the box and 4 m behind
        // it.
        mShadowLight->position(mShadowLight->localToWorldMatrix.MultiplyPoint3x4(box.center));
        // The light looks along +z and a projection along -z: near and far are swapped to make up for it.
        mProjectionMatrix =
            Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, half.z + kNearMarginMetres, -half.z - kFarMarginMetres);
        DrawCasters();
        Project(half);
    }
    RemoveShadowCasterFromLst();
}

// The first call only starts the clock, so the first sort comes a second later. Between sorts new
// records wait at the end of the list, and beyond the show count they are not drawn yet. The sort
// is stable, so casters at equal distance do not swap places.
void UEShadowManager::SortShadowData() {
    const double now = Time::RealSeconds();
    if (mLastSortTime == 0)
        mLastSortTime = now;
    if (now - mLastSortTime < MIN_SORT_TIME)
        return;
    mLastSortTime = now;
    std::ranges::stable_sort(mShadowDataLst, {}, &ShadowData::Distance);
}

void UEShadowManager::GatherRenderers() {
    ForgetRenderers();
    // A record that cannot show still uses up its place. With a count of 20 and 3 such records
    // among the first 20, at most 17 casters are drawn and the 21st does not move up.
    for (int i = 0; i < std::min(mCurShowCount, mShadowDataLst.Count()); ++i) {
        if (mShadowDataLst[i].CanShow())
            mCacheRenders.AddRange(mShadowDataLst[i].mShadowCaster->GetActiveRenderer(true, false));
    }
    // Dead handles must go before the loops below and `CasterBox` use the renderers.
    mCacheRenders.RemoveAll([](const Handle<Renderer>& renderer) { return !renderer || !renderer->IsVisible(); });
    for (const Handle<Renderer>& renderer : mCacheRenders) {
        // Lists only renderers whose flag was on, so `ForgetRenderers` does not switch on one that
        // had it off. A renderer gathered twice is listed once, since the second exchange finds
        // false.
        if (std::exchange(renderer->receiveShadows, false))
            mSparedRenders.Add(renderer);
    }
}

void UEShadowManager::ForgetRenderers() {
    // These were gathered in an earlier update, and a renderer may have been destroyed since.
    for (const Handle<Renderer>& renderer : mSparedRenders) {
        if (renderer)
            renderer->receiveShadows = true;
    }
    mSparedRenders.Clear();
    mCacheRenders.Clear();
}

// The box starts inside out, so there must be at least one renderer, which `Update` checks. Only
// the centre is turned into light space; the largest extent serves for all three axes. Extents
// (0.5, 0.9, 0.3) around the light-space centre (2, 0, 5) give (1.1, -0.9, 4.1) to (2.9, 0.9,
// 5.9).
Bounds UEShadowManager::CasterBox() const {
    Vector3 min = Vector3::One() * Math::MaxFloat;
    Vector3 max = -min;
    for (const Handle<Renderer>& renderer : mCacheRenders) {
        const Bounds bounds = renderer->WorldBounds();
        const Vector3 center = mShadowLight->worldToLocalMatrix.MultiplyPoint3x4(bounds.center);
        const Vector3 reach = Vector3::One() * std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
        min = Vector3::Min(min, center - reach);
        max = Vector3::Max(max, center + reach);
    }
    return Bounds::FromMinMax(min, max);
}

void UEShadowManager::DrawCasters() {
    // The buffer is kept between frames, and without this the last frame's draws would run again.
    mCommandBuffer->Clear();
    mCommandBuffer->SetRenderTarget(mShadowRt);
    mCommandBuffer->SetViewMatrix(mShadowLight->worldToLocalMatrix);
    mCommandBuffer->SetProjectionMatrix(mProjectionMatrix);
    mCommandBuffer->ClearRenderTarget(true, true, Color::White());
    for (const Handle<Renderer>& renderer : mCacheRenders) {
        const Ref<Material> material = renderer->SharedMaterial();
        for (int subMesh = 0; subMesh < CastingSubMeshCount(renderer); ++subMesh) {
            if (!material)
                UELogMan::LogError("Model has no material :" + renderer->Name());
            else if (material->PassCount() > kCasterPass)
                mCommandBuffer->DrawRenderer(renderer, material, subMesh, kCasterPass);
        }
    }
    mCommandBuffer->Execute();
}

void UEShadowManager::Project(const Vector3& halfSize) {
    mProjectorTr->Position(mShadowLight->position());
    mProjectorTr->Rotation(mShadowLight->Rotation());
    // One size serves both axes, so the larger is taken: halves of 1.2 and 2 give 2.
    mProjector->orthographicSize = std::max(halfSize.x, halfSize.y);
    mProjector->nearClip = -halfSize.z - kFarMarginMetres;
    mProjector->farClip = halfSize.z + kNearMarginMetres;
    SetShadowReceiverObjMaterial();
    // Null while the shader cannot be found.
    if (const Ref<Material> material = mProjector->material) {
        material->SetTexture(UEMaterialUtil::Property_ShadowTex, mShadowRt);
        // Read from right to left: world to light space, then to clip space, then from -1..1 to
        // 0..1, where -1 becomes 0 and 1 becomes 1. These must be the matrices that `DrawCasters`
        // used, or the shadows would shift against their casters.
        material->SetMatrix(UEMaterialUtil::Property_ProjectorMatrix,
                            BiasMatrix * mProjectionMatrix * mShadowLight->worldToLocalMatrix);
    }
}

void UEShadowManager::RemoveShadowCasterFromLst() {
    // Runs backwards, since taking a record out moves the later ones down.
    for (int i = mShadowDataLst.Count() - 1; i >= 0; --i) {
        if (!mShadowDataLst[i].CanShow())
            mShadowDataLst.TakeAt(i).OnDestroy();
    }
}

void UEShadowManager::LoadShadowPlaneRes(const std::string& path) {
    // Once a template is held, a request for another path does nothing.
    if (!mShadowPrefab)
        mShadowPrefabLease.Request(path, {this, &UEShadowManager::OnLoadShadowPlaneRes});
}

void UEShadowManager::OnLoadShadowPlaneRes(const std::string& name, const Ref<Object>& asset) {
    // An asset of another type leaves this null, so the next `LoadShadowPlaneRes` asks again.
    mShadowPrefab = As<Template>(asset);
}

Ref<ShadowPlaneData> UEShadowManager::GetFreeShadowPlane() {
    for (const Ref<ShadowPlaneData>& entry : ShadowPlanePool) {
        if (entry->IsFree()) {
            entry->SetVisible(true);
            return entry;
        }
    }
    if (!mShadowPrefab || !mShadowRoot)
        return nullptr;
    const auto entry = New<ShadowPlaneData>();
    entry->plane = mShadowPrefab->Instantiate(mShadowRoot);
    entry->plane->Name("shadowPlane");
    ShadowPlanePool.Add(entry);
    return entry;
}

// Runs backwards because entries are removed on the way. The first 30 free planes met are hidden
// and kept; with 32 free, the two at the lowest indices are destroyed. A plane that was taken but
// has no caster yet counts as free here and is hidden.
void UEShadowManager::TickShadowPlanePool() {
    int freeCount = 0;
    for (int i = ShadowPlanePool.Count() - 1; i >= 0; --i) {
        const Ref<ShadowPlaneData> entry = ShadowPlanePool[i];
        if (!entry->plane) {
            UELogMan::LogError("_shadowPlanePool has null plane ? i = " + std::to_string(i));
        } else if (entry->shadowCaster) {
            entry->SetPos(entry->shadowCaster->Position() + mOffset);
        } else if (++freeCount <= shadowPlanePoolMaxCount) {
            entry->SetVisible(false);
        } else {
            ShadowPlanePool.TakeAt(i)->Destroy();
        }
    }
}

void UEShadowManager::Destroy() {
    // Comes first, while the projector and the gathered renderers are still there to be reset.
    ResetData();
    for (const Ref<ShadowPlaneData>& entry : std::exchange(ShadowPlanePool, {}))
        entry->Destroy();
    RenderTexture::ReleaseTemporary(std::exchange(mShadowRt, {}));
    if (const Handle<Transform> root = std::exchange(mShadowRoot, {}))
        UEGameObjectUtil::Destroy(root->GetSceneObject());
    mCommandBuffer.Reset();
    UEGameObjectUtil::Destroy(std::exchange(mProjectorGO, {}));
    mProjectorTr.Reset();
    mProjector.Reset();
    UEGameObjectUtil::Destroy(std::exchange(mProjectorMaterial, {}));
    mShadowLight.Reset();
    mShadowPrefab.Reset();
    mShadowPrefabLease.Release();
    mShadowReceiverMaterials.Clear();
    mShadowEnable = false;
    // `OnEnterScene` reuses this level, so after a `Destroy` it builds no texture until
    // `SetShadowLv` asks for a higher one.
    mShadowLvl = ShadowLv::NONE;
    mSunDir = Vector3::Zero();
    // Makes `SortShadowData` start its clock afresh.
    mLastSortTime = 0;
    mCurShowCount = kInitialShowCount;
}

} // namespace RUDavado
