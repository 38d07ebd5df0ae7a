#pragma once

#include "core/Prelude.h"

namespace Host {
class AnimationClip;
} // namespace Host

namespace RUDavado {

/// An object that waits for a clip.
class UEAnimTemp : public Object {
public:
    int ID = 0;
    Handle<SceneObject> Obj;
    std::string PathName;
    /// The clip's name on the object's player.
    std::string ClipName;

    bool PlayAnim(const Ref<AnimationClip>& clip) const;
    void StopAnim() const;
};

/// Plays clips by asset path on scene objects that are no actors, through a clip player that it adds when needed.
/// A clip that has been delivered stays loaded until the engine root is destroyed. Main thread only.
class UEObjectAnimation {
public:
    /// An object waits for one clip at a time. `restart` matters only for a clip that it has already.
    static bool PlayAnimByPathName(const std::string& clippath, const Handle<SceneObject>& obj, bool restart);
    /// True only when it cancelled a load.
    static bool StopAnimByPathName(const std::string& clippath, const Handle<SceneObject>& obj);
    /// Also while the clip is loading. An empty path asks about any clip.
    static bool IsAnimationPlay(const Handle<SceneObject>& obj, const std::string& clippath);
    static void OnAnimLoaded(const std::string& name, const Ref<Object>& asset);

    /// Takes the player off the object, and gives back every clip that was delivered to anyone.
    static void ClearAnimClip(const Handle<SceneObject>& obj);
    static void Destroy();

    static Ref<UEAnimTemp> GetAnimTemp(const Handle<SceneObject>& obj);
    static Ref<UEAnimTemp> GetAnimTemp(const std::string& clippath, const Handle<SceneObject>& obj);
    static List<Ref<UEAnimTemp>> GetAnimInCache(const std::string& clippath);

private:
    /// Ends the wait, and the load when nobody else waits for it.
    static void Cancel(const Ref<UEAnimTemp>& wait);
    static void ReleaseDeliveredClips();

    /// In the order of the requests. There is one load for each path, however many wait for it.
    static inline List<Ref<UEAnimTemp>> _CacheLst;
    /// The delivered paths, of each of which one reference is held.
    static inline List<std::string> mPlayLst;
};

} // namespace RUDavado
