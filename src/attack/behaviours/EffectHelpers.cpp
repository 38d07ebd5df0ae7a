/*
 * Implements three separate helpers for effects: one hides objects until a delay has passed, one
 * loads a template and hangs a copy on its own object, and one rewrites a mesh's texture
 * coordinates frame by frame.
 */
#include "attack/behaviours/EffectHelpers.h"

#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "render/UERenderLayerDef.h"

namespace RUDavado {
namespace {

constexpr float kLeastTextureShare = 1e-4f;

} // namespace

void DelayPlayEffect::OnEnable() {
    // Starting from 0 here makes each enabling wait out the whole delay again.
    counter = 0;
    SwitchEffects(false);
}

void DelayPlayEffect::Update() {
    if (mShown)
        return;
    counter += Time::Delta();
    if (counter >= time)
        SwitchEffects(true);
}

void DelayPlayEffect::SwitchEffects(bool on) {
    mShown = on;
    for (const Handle<SceneObject>& effect : effects) {
        if (effect)
            effect->SetActive(on);
    }
}

void UEWeaponEffectConfig::Start() {
    if (!EffectPath.empty())
        mTemplate.Request(EffectPath, {this, &UEWeaponEffectConfig::OnLoadEffect});
}

void UEWeaponEffectConfig::OnLoadEffect(const std::string& name, const Ref<Object>& obj) {
    mCCObj = As<SceneObject>(UEGameObjectUtil::Instantiate(As<Template>(obj)));
    if (!mCCObj) {
        // Without a copy there is nothing to keep the template for, so the lease ends now and not
        // in OnDestroy.
        mTemplate.Release();
        return;
    }
    mCCObj->SetLayerRecursively(UERenderLayerDef::RL_EFFECT);
    const Handle<Transform> pose = mCCObj->GetTransform();
    pose->SetParent(GetTransform());
    pose->LocalPosition(Vector3::Zero());
    pose->LocalRotation(Quaternion::Identity());
}

void UEWeaponEffectConfig::OnDestroy() {
    if (mCCObj)
        UEGameObjectUtil::Destroy(mCCObj);
    mTemplate.Release();
}

void UEEffectMatchGroundUVAni::AlreadyPlayedByUEEffect() {
    _isPlayUVAniByUEEffect = true;
}

void UEEffectMatchGroundUVAni::Update() {
    const Handle<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    if (_isPlayUVAniByUEEffect || !renderer || !renderer->mesh)
        return;
    const Ref<Mesh> mesh = renderer->OwnMesh();
    // Read once and kept. Stretching the mesh's current coordinates instead would compound the
    // change from frame to frame.
    if (uvNew.empty())
        uvNew = mesh->GetUvs(0);
    scale = Math::Clamp01(scale);
    // The share is one of area, so each axis takes its square root. A scale of 0.25 gives a
    // stretch of 2: coordinates 0 and 1 become -0.5 and 1.5, and the texture spans the middle half
    // of each side. The lower bound keeps a scale of 0 from dividing by zero and caps the stretch
    // at 100.
    const float stretch = std::sqrt(1 / std::max(kLeastTextureShare, scale));
    const Quaternion turn = Quaternion::Euler(0, isRotate ? rotationY : 0, 0);
    const Vector2 middle(0.5f, 0.5f);
    mScaled.Clear();
    for (const Vector2& uv : uvNew) {
        const Vector2 fromMiddle = (uv - middle) * stretch;
        mScaled.Add((turn * Vector3(fromMiddle.x, 0, fromMiddle.y)).XZ() + middle);
    }
    mesh->SetUvs(0, mScaled);
}

} // namespace RUDavado
