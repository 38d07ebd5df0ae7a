/*
 * Starts, stops and queries clips on scene objects, and loads a clip by its path when the object's
 * player does not have it yet. A request for such a clip becomes a record in `_CacheLst`, and
 * `OnAnimLoaded` later plays the clip on the objects that still wait for that path. Delivered
 * paths move to `mPlayLst`, which keeps the clips loaded until `ClearAnimClip` or `Destroy` gives
 * them back.
 */
#include "model/animation/UEObjectAnimation.h"

#include "core/UEGameObjectUtil.h"
#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/animation/ClipPlayer.h"
#include "host/object/Scene.h"
#include "model/ModelAssets.h"

namespace RUDavado {
namespace {

std::string ClipNameOf(const std::string& path) {
    return RUDavadoFileUtil::GetResourcesLoadPathByName(path);
}

Handle<ClipPlayer> PlayerOf(const Handle<SceneObject>& obj) {
    return obj ? obj->GetComponent<ClipPlayer>() : nullptr;
}

} // namespace

bool UEAnimTemp::PlayAnim(const Ref<AnimationClip>& clip) const {
    if (!Obj || !clip) {
        UELogMan::LogError("ObjectAnimation PlayAnim error no obj! " + PathName);
        return false;
    }
    const Handle<ClipPlayer> player = PlayerOf(Obj);
    if (!player)
        return false;
    // Registering the clip under `ClipName` lets a later `PlayAnimByPathName` find it on the
    // player and skip the load.
    player->AddClip(clip, ClipName);
    return player->Play(ClipName);
}

void UEAnimTemp::StopAnim() const {
    if (const Handle<ClipPlayer> player = PlayerOf(Obj))
        player->Stop(ClipName);
}

bool UEObjectAnimation::PlayAnimByPathName(const std::string& clippath, const Handle<SceneObject>& obj, bool restart) {
    if (clippath.empty() || !obj)
        return false;
    // The player is added before the load starts, because `PlayAnim` looks for one at delivery and
    // does not create it.
    const Handle<ClipPlayer> player = obj->GetOrAddComponent<ClipPlayer>();
    const std::string clipName = ClipNameOf(clippath);
    if (player->GetClip(clipName)) {
        if (restart)
            player->Stop(clipName);
        return player->Play(clipName);
    }

    // A repeated request joins the wait that is already there. A request for another path replaces
    // it, so the latest one wins.
    if (const Ref<UEAnimTemp> former = GetAnimTemp(obj)) {
        if (former->PathName == clippath)
            return true;
        Cancel(former);
    }
    // This has to be asked before the new wait is added, or the wait would find itself and no load
    // would be requested. When two objects ask for one path, the first calls `Request` and the
    // second just adds its record.
    const bool isLoading = !GetAnimInCache(clippath).empty();
    const auto wait = New<UEAnimTemp>();
    wait->Obj = obj;
    wait->PathName = clippath;
    wait->ClipName = clipName;
    _CacheLst.Add(wait);
    if (isLoading || ModelAssets::Request(clippath, &OnAnimLoaded, nullptr))
        return true;
    _CacheLst.Remove(wait);
    return false;
}

void UEObjectAnimation::Cancel(const Ref<UEAnimTemp>& wait) {
    // The record goes first so that the check below sees the other waits alone. With two objects
    // waiting, the first cancel leaves the load running and the second withdraws it.
    _CacheLst.Remove(wait);
    if (GetAnimInCache(wait->PathName).empty())
        ModelAssets::Withdraw(wait->PathName, &OnAnimLoaded);
}

bool UEObjectAnimation::StopAnimByPathName(const std::string& clippath, const Handle<SceneObject>& obj) {
    if (const Ref<UEAnimTemp> wait = GetAnimTemp(clippath, obj)) {
        Cancel(wait);
        return true;
    }
    if (const Handle<ClipPlayer> player = PlayerOf(obj))
        player->Stop(ClipNameOf(clippath));
    return false;
}

bool UEObjectAnimation::IsAnimationPlay(const Handle<SceneObject>& obj, const std::string& clippath) {
    if (obj && GetAnimTemp(clippath, obj))
        return true;
    const Handle<ClipPlayer> player = PlayerOf(obj);
    return player && (clippath.empty() ? player->IsPlaying() : player->IsPlaying(ClipNameOf(clippath)));
}

void UEObjectAnimation::OnAnimLoaded(const std::string& name, const Ref<Object>& asset) {
    // The loop below removes records from `_CacheLst`, so it walks a separate copy.
    const List<Ref<UEAnimTemp>> waits = GetAnimInCache(name);
    if (waits.empty())
        UELogMan::LogError("UEObjectAnimation onAnimLoaded cant find animinfo: " + name);
    for (const Ref<UEAnimTemp>& wait : waits) {
        wait->PlayAnim(As<AnimationClip>(asset));
        _CacheLst.Remove(wait);
    }
    if (!asset)
        return;
    // Each delivery brings a reference, and one for each path is enough. If a second object loads
    // a path that is already listed, the new reference is given back and the count stays at one.
    if (waits.empty() || mPlayLst.Contains(name))
        ModelAssets::Release(name);
    else
        mPlayLst.Add(name);
}

void UEObjectAnimation::ReleaseDeliveredClips() {
    for (const std::string& path : std::exchange(mPlayLst, {}))
        ModelAssets::Release(path);
}

void UEObjectAnimation::ClearAnimClip(const Handle<SceneObject>& obj) {
    const Handle<ClipPlayer> player = PlayerOf(obj);
    if (!player)
        return;
    // Other objects share the clips, so they are only taken off this one.
    for (const std::string& path : mPlayLst)
        player->RemoveClip(ClipNameOf(path));
    ReleaseDeliveredClips();
    UEGameObjectUtil::Destroy(player);
}

void UEObjectAnimation::Destroy() {
    // `Cancel` still reads the record after taking it off the list, so it gets its own `Ref` and
    // not a reference to the element being removed.
    while (!_CacheLst.empty())
        Cancel(Ref(_CacheLst.back()));
    ReleaseDeliveredClips();
}

Ref<UEAnimTemp> UEObjectAnimation::GetAnimTemp(const Handle<SceneObject>& obj) {
    for (const Ref<UEAnimTemp>& wait : _CacheLst) {
        if (wait->Obj == obj)
            return wait;
    }
    return nullptr;
}

Ref<UEAnimTemp> UEObjectAnimation::GetAnimTemp(const std::string& clippath, const Handle<SceneObject>& obj) {
    const Ref<UEAnimTemp> wait = GetAnimTemp(obj);
    return wait && wait->PathName == clippath ? wait : nullptr;
}

List<Ref<UEAnimTemp>> UEObjectAnimation::GetAnimInCache(const std::string& clippath) {
    List<Ref<UEAnimTemp>> waits = _CacheLst;
    waits.RemoveAll([&](const Ref<UEAnimTemp>& wait) { return wait->PathName != clippath; });
    return waits;
}

} // namespace RUDavado
