/*
 * Previews camera clips in the editor by playing a queue of them and copying the animated pose to
 * the main camera. Beginning only fills the queue; the updates start each clip, follow it and
 * clean up when the queue runs dry. The clip moves either the camera itself or a helper object
 * whose pose is then turned into the hero's frame. The hero is shared by all actions of this type.
 * A reset forgets both hero and camera, and without a camera the updates do nothing.
 */
#include "action/items/UECameraAnimationAction.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "core/UELogMan.h"
#include "host/animation/AnimationClip.h"
#include "host/object/Scene.h"
#include "model/animation/UEObjectAnimation.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {

void UEActionCameraAnimationData::AniName(const std::string& path) {
    _AnimName = path;
    SetAnimName();
}

void UEActionCameraAnimationData::SetAnimName() {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    if (!RUDavadoRoot::IsEditor() || _AnimName.empty() || _AnimName == "null" || !resources)
        return;
    // If the path leads to no clip, the previous length stays.
    if (const Ref<AnimationClip> clip = As<AnimationClip>(resources->GetObjectInResources(_AnimName)))
        AnimLength = clip->Length();
}

Delegate<void(const Handle<SceneObject>&)> UECameraAnimationAction::HeroObj = [](const Handle<SceneObject>& object) {
    OnSetGameobj(object);
};

void UECameraAnimationAction::OnSetGameobj(const Handle<SceneObject>& object) {
    RelativeP = object;
}

void UECameraAnimationAction::OnConstructed() {
    if (RUDavadoRoot::IsEditor())
        SetMainCam();
    else
        mTriggered = true;
}

void UECameraAnimationAction::SetMainCam() {
    if (const Handle<SceneObject> camera = SceneObject::FindWithTag("MainCamera"))
        _mainCamTrans = camera->GetTransform();
    else
        UELogMan::LogMsg("main camera doesn't have a parent!");
}

bool UECameraAnimationAction::BeginAction() {
    const auto item = GetData<UEActionCameraAnimationData>();
    if (!UEActionBase::BeginAction() || !item)
        return false;
    mQueAnimation.Clear();
    mCurCameraAni.reset();
    if (item->AniName().empty())
        return true;
    // Without a hero the clip plays on the camera itself.
    if (item->RotWithM && RelativeP)
        RelativeObj = SceneObject::Create("rot", RelativeP->GetTransform()->Parent());
    PlayCamAnimation(item->AniName());
    return true;
}

void UECameraAnimationAction::PlayCamAnimation(const std::string& name) {
    mQueAnimation.Add(name);
}

void UECameraAnimationAction::PlayCamAnimation(const List<std::string>& names) {
    mQueAnimation.AddRange(names);
}

// Without a helper this dereferences the camera's transform, so callers must check _mainCamTrans
// first.
Handle<SceneObject> UECameraAnimationAction::AnimatedObject() const {
    return RelativeObj ? RelativeObj : Handle<SceneObject>(&_mainCamTrans->OwnObject());
}

// Does one thing in each update. With one clip queued, the first update starts it, the following
// ones copy its pose while it plays, and the one after its end resets everything.
void UECameraAnimationAction::Update() {
    if (!RUDavadoRoot::IsEditor() || !_mainCamTrans)
        return;
    const Handle<SceneObject> target = AnimatedObject();
    if (mCurCameraAni && UEObjectAnimation::IsAnimationPlay(target, *mCurCameraAni)) {
        TakePose(target->OwnTransform());
        // Only a direction is handed on, so a roll of the clip about its viewing axis doesn't
        // reach the camera.
        ApplyCamTrans(Pos, Dir());
    } else if (mQueAnimation.empty()) {
        Reset();
    } else {
        mCurCameraAni = mQueAnimation.TakeAt(0);
        if (!mCurCameraAni->empty())
            UEObjectAnimation::PlayAnimByPathName(*mCurCameraAni, target, false);
    }
}

void UECameraAnimationAction::TakePose(const Transform& animated) {
    if (RelativeObj && RelativeP) {
        const Transform& hero = RelativeP->OwnTransform();
        // Only the hero's heading counts, so a leaning hero doesn't tilt the view. With the hero
        // at (10, 0, 5) turned by 180 degrees, a clip position of (0, 0, 2) becomes (10, 0, 3).
        const Quaternion turn = Quaternion::Euler(0, hero.EulerAngles().y, 0);
        SetPos(hero.Position() + turn * animated.Position());
        SetDir(Quaternion::LookRotation(turn * animated.Forward()));
    } else {
        SetPos(animated.Position());
        SetDir(animated.Rotation());
    }
}

void UECameraAnimationAction::SetDir(const Quaternion& rotation) {
    _quaternion = rotation;
}

void UECameraAnimationAction::SetPos(const Vector3& position) {
    Pos = position;
}

void UECameraAnimationAction::ApplyCamTrans(const Vector3& position, const Vector3& direction) {
    if (_mainCamTrans) {
        _mainCamTrans->Position(position);
        _mainCamTrans->Forward(direction);
    }
}

float UECameraAnimationAction::GetAngle() const {
    return RelativeP ? Vector3::Angle(RelativeP->OwnTransform().Forward(), Vector3::Forward()) : 0;
}

bool UECameraAnimationAction::Reset() {
    mQueAnimation.Clear();
    // The clip has to be stopped before the handles below are cleared, because AnimatedObject
    // finds its target through them.
    if (mCurCameraAni && _mainCamTrans) {
        UEObjectAnimation::StopAnimByPathName(*mCurCameraAni, AnimatedObject());
        mCurCameraAni.reset();
    }
    _mainCamTrans.Reset();
    if (RelativeObj)
        UEGameObjectUtil::Destroy(std::exchange(RelativeObj, nullptr));
    // This handle is static, so the hero must be handed over again before another preview can use
    // its frame.
    RelativeP.Reset();
    return true;
}

void UECameraAnimationAction::OnStop() {
    UEActionBase::OnStop();
    if (RUDavadoRoot::IsEditor())
        Reset();
}

} // namespace RUDavado
