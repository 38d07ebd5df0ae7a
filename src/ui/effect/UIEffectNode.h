#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class LayoutRect;
class Panel;
class Widget;
} // namespace Host

namespace UEDialog {

class UIEffectClipper;
class UIEffectSetting;

/// Does for the effect on a control what a panel does for widgets: it orders, clips and hides it, and ends it when the
/// control goes. It serves one effect at a time, the latest. The UI root ticks it. Main thread only.
class UE_SCRIPT UIEffectNode : public Behaviour {
public:
    /// Whether the effect's render queues follow the panel's, starting `DepthPanelDiff` above.
    UE_SAVED bool UseDepth = true;
    UE_SAVED int DepthPanelDiff = 1;
    /// The queues that the effect uses.
    int minRenderQueue = -1;
    int maxRenderQueue = -1;
    /// Whether the effect shows only while the final alpha of `alphaUIRect` exceeds `showHideAlpha`.
    UE_SAVED bool showHideByAlpha = false;
    UE_SAVED float showHideAlpha = 0.1f;
    /// Without one, the nearest widget or panel.
    UE_SAVED Handle<LayoutRect> alphaUIRect;
    /// Gives the node a panel of its own, which keeps later panels above the effect.
    UE_SAVED bool asUIPanel = false;
    UE_SAVED bool clipInUIPanel = false;
    /// Pins the starting render queue of its panel.
    UE_SAVED bool fixedRenderQueue = false;

    UE_HIDDEN static void UpdateUIEffectNode();
    /// Ends the effect of every node on and below `object`, inactive ones included.
    UE_HIDDEN static void EndEffectsBelow(const Handle<SceneObject>& object);
    virtual void _Update();

    void Init(const Handle<UIEffectSetting>& setting);
    bool ResetRenderQueue(bool forceReset);
    int GetStartRenderQueue() const { return mStartRenderQueue; }
    void SetRenderQueueRange(int min, int max);
    void SetOnDestoryCallback(const Delegate<void()>& callback) { mOnDestroyCallback = callback; }
    /// Runs the destroy callback, once. Also for ending the effect of a node that stays.
    void OnDestroy() override;
    void Show(bool isShow);
    void InitEffectClipper();
    void ResetEffectClipper();
    void InitInvisibleWidget();
    void UpdateShowOrHideByAlpha();
    /// Lets go of an effect that has ended, leaving a later one alone.
    UE_HIDDEN void Forget(const UIEffectSetting& setting);

protected:
    void Awake() override { FindPanel(); }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void FindPanel();

    int mStartRenderQueue = -1;
    Handle<Panel> mPanel;
    Delegate<void()> mOnDestroyCallback;
    Handle<UIEffectSetting> mUIEffectSetting;
    Handle<UIEffectClipper> mUIEffectClipper;
    Handle<Panel> mSelfPanel;
    Handle<Widget> mInvisibleWidget;
};

} // namespace UEDialog
