#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace UEDialog {

/// Plays the interface's sounds, which are named by their path inside one folder. Main thread only.
class UISoundMan {
public:
    static constexpr char kSoundPrefix[] = "Assets&Resources&Audio&UI&";

    /// An unknown sound is passed over in silence.
    void PlaySound(const std::string& soundPath);
};

/// Keeps the sounds of the finish-sound tweens below it loaded for as long as it lives.
class UE_SCRIPT DlgPreloadSound : public Behaviour {
protected:
    void Start() override;
    void OnDestroy() override;
    void Preload(const std::string& soundName);

private:
    void OnSoundLoaded(const std::string& name, const Ref<Object>& obj);

    /// Asked for.
    List<std::string> mSoundPaths;
    /// One entry for each reference that it holds.
    List<std::string> mLoadedPaths;
};

} // namespace UEDialog
