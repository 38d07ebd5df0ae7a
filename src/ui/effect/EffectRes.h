#pragma once

#include "core/Prelude.h"
#include "host/object/HostObject.h"

namespace UEDialog {

class UIEffect;

/// What the effect manager, its owner, knows of one effect asset: who waits for it, and what was made from it.
/// Main thread only.
class EffectRes : public Object {
public:
    const std::string ResName;
    /// Empty until it is loaded, and after a failed load.
    Ref<HostObject> Res;

    explicit EffectRes(const std::string& resName) : ResName(resName) {}

    void AddToCreateEffect(const Ref<UIEffect>& effect);
    void AddActiveEffect(const Ref<UIEffect>& effect);
    void RemoveActiveEffect(const Ref<UIEffect>& effect);
    /// Those that died with their control no longer count.
    int GetActiveEffectCount();
    bool IsWaitingLoadOnSameGameobject(const Handle<SceneObject>& obj) const;
    /// Answers the waiting requests in order, also when `asset` is null.
    void CreateAll(const Ref<Object>& asset);
    bool CanRelease();
    void Clear();

private:
    List<Ref<UIEffect>> mToCreateEffects;
    List<Ref<UIEffect>> mActiveEffects;
};

} // namespace UEDialog
