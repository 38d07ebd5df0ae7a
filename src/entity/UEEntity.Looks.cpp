// An entity's renderers and transforms, its element looks, its boxes and its self shadow.

#include "entity/UEEntity.h"
#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "entity/ElementEffectInfo.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Renderer.h"
#include "host/render/Shader.h"
#include "render/debug/UEDebugAABB.h"
#include "render/shadow/ShadowMap.h"

namespace RUDavado {

// Finds an entity's transforms and renderers, and works out its element looks, model box, debug
// outline and self shadow. The first renderer is cached and serves the element records, which stay
// dirty until they are written. The model box is kept in object space; each request scales and
// moves a copy of it in mAABBInWorld, which the debug outline reads too. Without an object the
// transform list is absent rather than empty, and measuring leaves the old box.
std::optional<List<Handle<Transform>>> UEEntity::GetTransforms() const {
    if (!mGameObject)
        return std::nullopt;
    return mGameObject->GetComponentsInChildren<Host::Transform>(true);
}

Handle<Transform> UEEntity::GetBindPoint(const std::string& name) const {
    return HasArrived() ? UEGameObjectUtil::GetBindPoint(mGameObject, name) : nullptr;
}

Handle<Transform> UEEntity::GetBindPoint(const std::string& name, const std::string& attachHangerName,
                                         bool isattach) const {
    // The hanger name and isattach play no part here. The qualified call skips virtual dispatch,
    // so this form stays with the plain lookup even where a subclass overrides the one with a
    // single name.
    return UEEntity::GetBindPoint(name);
}

Handle<Transform> UEEntity::GetTransform(const std::string& name) const {
    return UEEntity::GetBindPoint(name);
}

Handle<Renderer> UEEntity::FirstRenderer() {
    // A search that finds nothing is not remembered, so the next call tries again. DestoryObject
    // clears the cache, because the renderer belongs to the old object.
    if (!mElementRender && mGameObject)
        mElementRender = mGameObject->GetComponentInChildren<Renderer>(true);
    return mElementRender;
}

Handle<Renderer> UEEntity::GetSpecialRender(UEMODEL_TYPE modeltype, const std::string& subattacher) {
    return FirstRenderer();
}

List<Handle<Renderer>> UEEntity::GetActiveRenderer(bool inattach, bool incombine) {
    return UEGameObjectUtil::GetGameObjectRenderer(mGameObject);
}

void UEEntity::SetElementEffectInfo(int modeltype, int hangerid, bool ismeshemission,
                                    const std::string& effectbindpoint, const std::string& effectpathname,
                                    const std::string& texturepathname, const std::string& textureNbpathname,
                                    float rimwidth, int lerptype, const Color& rimcolor, float illuminate,
                                    float specilluminate, float specilluminatefactor, const Color& tintColor1,
                                    const Color& tintColor2) {}

void UEEntity::ApplyElementInfo() {
    // The loop walks a copy of the list, so a change to ElementInfoLst meanwhile cannot upset the
    // iteration.
    for (const Ref<ElementEffectInfo>& info : List(ElementInfoLst)) {
        // The flag is cleared only after a real write. A record set before the object arrives
        // therefore stays dirty, and OnLoadRes writes it when it calls ApplyElementInfo.
        if (SetElementInfoToRender(*info))
            info->Dirty = false;
    }
}

bool UEEntity::SetElementInfoToRender(const ElementEffectInfo& info) {
    // A clean record does not even look for a renderer, so false means either nothing to write or
    // nowhere to write it.
    const Handle<Renderer> renderer = info.Dirty ? FirstRenderer() : nullptr;
    if (!renderer)
        return false;
    info.WriteTo(*renderer, mBlock);
    return true;
}

void UEEntity::RemoveElementInfo() {
    // The list is emptied before the first RemoveEffect, so a record that reaches back into the
    // entity finds no records there.
    for (const Ref<ElementEffectInfo>& info : std::exchange(ElementInfoLst, {}))
        info->RemoveEffect(this);
}

void UEEntity::UpdateModelAABB() {
    if (!mGameObject)
        return;
    // Renderers are measured whether or not they are active, so a hidden object need not be woken for it.
    UEGameObjectUtil::GetGameObjectAABB(mGameObject, mAABB);
    SetAABB();
}

void UEEntity::SetAABB() {
    const Vector3 extents = mAABB.Extents();
    // The wider horizontal half-size serves for both axes, and the measured centre is dropped.
    // Extents of (0.5, 1, 0.3) become (0.5, 1, 0.5) with the centre at (0, 1, 0), so the box
    // reaches from y = 0 to y = 2.
    const float radius = std::max(extents.x, extents.z);
    mAABB.Extents({radius, extents.y, radius});
    mAABB.Center({0, extents.y, 0});
    mAABB.CompleteMinsMaxs();
}

AABB& UEEntity::ScaledBox() {
    // Starting from the model box each time keeps the scale from piling up over repeated calls.
    mAABBInWorld.Reset(mAABB);
    // Only x counts, and a scale of zero or below leaves the box unscaled. At scale 2, centre (0,
    // 1, 0) and extents (0.5, 1, 0.5) become (0, 2, 0) and (1, 2, 1).
    if (const float scale = GetEntityScale().x; scale > 0) {
        mAABBInWorld.Center(mAABB.Center() * scale);
        mAABBInWorld.Extents(mAABB.Extents() * scale);
    }
    return mAABBInWorld;
}

AABB& UEEntity::GetAABBInWorld() {
    AABB& box = ScaledBox();
    box.Center(box.Center() + GetPos());
    // ScaledBox changes only the centre and extents, so the corners must be worked out again once
    // the position is added. The reference returned is to a member that the next call overwrites.
    box.CompleteMinsMaxs();
    return box;
}

void UEEntity::UpdateDebugAABB() {
    // mIsDebug still holds the last state here, so the update after the switch goes off passes
    // once more and releases the outline.
    if (!RUDavadoRoot::DebugAABBBox && !mIsDebug)
        return;
    mIsDebug = RUDavadoRoot::DebugAABBBox;
    DebugShowAABBBox(mIsDebug);
}

void UEEntity::DebugShowAABBBox(bool show) {
    if (!show) {
        ReleaseDebugAABB();
        return;
    }
    const AABB& box = GetAABBInWorld();
    if (!mDebugAABB) {
        mDebugAABB = New<UEDebugAABB>();
        mDebugAABB->BeginDebug(box);
        UELogMan::LogMsg(fmt::format("first set DebugShowAABBBox center:{} extent: {}name:{} guid:{}",
                                     box.Center().ToString(), box.Extents().ToString(), mPathName, GUID()));
    }
    mDebugAABB->SetAABB(box);
    mDebugAABB->Update();
}

void UEEntity::ReleaseDebugAABB() {
    if (const Ref<UEDebugAABB> outline = std::exchange(mDebugAABB, nullptr))
        outline->Destroy();
}

void UEEntity::CreateSelfShadow() {
    constexpr Vector3 kLightPosition(0, 0.8f, 0);
    if (!mGameObject)
        return;
    const Handle<ShadowMap> shadow = mGameObject->GetOrAddComponent<ShadowMap>();
    shadow->SetRender(GetActiveRenderer(true, true));
    shadow->ShadowLight()->SetParent(mTransform, false);
    // Set after the parent, so that the offset counts from the entity's transform.
    shadow->ShadowLight()->LocalPosition(kLightPosition);
    shadow->SetCameraDir(Shader::Globals()->GetVector("_sunDir").XYZ());
}

void UEEntity::DeleteSelfShadow() {
    UEGameObjectUtil::Destroy(ShadowMap::Instance());
}

} // namespace RUDavado
