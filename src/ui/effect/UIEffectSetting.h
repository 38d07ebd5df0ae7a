#pragma once

#include "host/object/Behaviour.h"
#include "ui/effect/EffectMaterials.h"

namespace UEDialog {

class UIEffect;
class UIEffectNode;

/// On the root of an effect's instance, from one use to the next. It ends the effect when its time is up, and moves
/// its materials to the render queues that the control's node asks for. Main thread only.
class UE_SCRIPT UIEffectSetting : public Behaviour {
public:
    /// Whether the effect ends after `Time` scaled seconds.
    UE_SAVED bool AutoDestroy = false;
    UE_SAVED float Time = 1;

    /// `bind` is the control's transform.
    void Init(const Ref<UIEffect>& effect, const Handle<Transform>& bind);
    void Reset();
    void Show(bool isShow);
    /// False without renderers.
    bool ResetQueue(bool forceReset);
    bool Changed() const { return mParts.Changed(); }
    /// Packs the materials into consecutive queues from `queue` up. Those that shared one still do.
    void SetRenderQueue(int queue);
    void DestroyEffect();
    /// Cuts its links to the effect and the node, so that neither reaches the instance's next use.
    UE_HIDDEN void Detach();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Ref<UIEffect> mEffect;
    Handle<UIEffectNode> mEffectNode;
    float mCurTime = 0;
    EffectMaterials mParts;
    /// A skeletal effect uses its shared materials, and any other its own copies.
    bool mIsSkeletal2DNode = false;
};

/// Gives the transparent materials of a template fixed render queues. Main thread only.
class UE_SCRIPT UIEffectRenderQueue : public Behaviour {
public:
    /// Materials below this keep their queue.
    static constexpr int TRANSPARENT_RENDER_QUEUE_MIN = 3000;

    UE_SAVED bool ResetOnStart = true;
    UE_SAVED int queue = 2000;
    UE_SAVED bool includeChildren = false;

    bool ResetQueue(bool forceReset);
    bool Changed() const { return mParts.Changed(); }
    void SetRenderQueue(int firstQueue);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    EffectMaterials mParts;
};

} // namespace UEDialog
