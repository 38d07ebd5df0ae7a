/*
 * Turns short sound names into full asset paths, plays them and preloads those that tweens will
 * need. Playing goes through the sound manager if there is a resource manager, and otherwise
 * through an audio source on the dialog root.
 */
#include "ui/dialog/UISoundMan.h"

#include "audio/sound/UEAudioMan.h"
#include "client/RUDavadoRoot.h"
#include "files/CommonUtility.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/object/Scene.h"
#include "resource/UEResourceMan.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/effect/tween/TweenFinishSound.h"

namespace UEDialog {

void UISoundMan::PlaySound(const std::string& soundPath) {
    if (soundPath.empty())
        return;
    // "click" becomes "Assets&Resources&Audio&UI&click"; a name that already has the prefix stays
    // as it is.
    const std::string path = soundPath.starts_with(kSoundPrefix) ? soundPath : kSoundPrefix + soundPath;
    // The other branch is for running without a resource manager, not for an asset that this one
    // lacks.
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr()) {
        if (resources->HasAsset(path)) {
            UEAudioParam request(UE_SOUND_TYPE::SOUND_UI);
            request.ResPathName = path;
            RUDavadoRoot::SoundMan()->PlaySound(request);
        }
    } else if (const Ref<AudioClip> clip = As<AudioClip>(CommonUtility::GetAsset(path, false))) {
        DlgRoot::Instance()->OwnObject().GetOrAddComponent<AudioSource>()->PlayOneShot(clip);
    }
}

void DlgPreloadSound::Start() {
    for (const Handle<TweenFinishSound>& tween : GetComponentsInChildren<TweenFinishSound>(true))
        Preload(tween->soundName);
}

void DlgPreloadSound::Preload(const std::string& soundName) {
    if (soundName.empty() || soundName.starts_with(UISoundMan::kSoundPrefix))
        return;
    const std::string path = UISoundMan::kSoundPrefix + soundName;
    // Noted even if nothing is requested. A sound used by two tweens is entered twice.
    mSoundPaths.Add(path);
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr()) {
        resources->GetAsset(path, {this, &DlgPreloadSound::OnSoundLoaded}, LOADPRIORITY::NORMAL,
                            ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC);
    }
}

void DlgPreloadSound::OnSoundLoaded(const std::string& name, const Ref<Object>& obj) {
    // A failed load leaves no reference to give back later.
    if (obj)
        mLoadedPaths.Add(name);
}

void DlgPreloadSound::OnDestroy() {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    if (!resources)
        return;
    // Callbacks are withdrawn first, so that a load still under way does not report to a destroyed
    // object.
    for (const std::string& path : mSoundPaths)
        resources->ReleaseAssetCallback(path, {this, &DlgPreloadSound::OnSoundLoaded});
    for (const std::string& path : mLoadedPaths)
        resources->ReleaseAsset(path, false);
}

} // namespace UEDialog
