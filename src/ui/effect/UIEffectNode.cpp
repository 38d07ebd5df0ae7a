/*
 * Ties the effect on a control to the panel around it, working through the setting component on
 * the effect's instance. Init stores that setting and prepares clipping and the optional own
 * panel. ResetRenderQueue then derives a start queue from the panel, and the setting reports the
 * range it took through SetRenderQueueRange. A static tick repeats the depth and alpha checks for
 * the enabled nodes. The link ends from either side: OnDestroy runs the callback that the setting
 * registered, and Forget drops the setting.
 */
#include "ui/effect/UIEffectNode.h"

#include "core/UEMonoTools.h"
#include "host/toolkit/LiveList.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/effect/UIEffectClipper.h"
#include "ui/effect/UIEffectSetting.h"

namespace UEDialog {

void UIEffectNode::OnEnable() {
    LiveList<UIEffectNode>::Instance().Add(this);
}

void UIEffectNode::OnDisable() {
    LiveList<UIEffectNode>::Instance().Remove(this);
}

void UIEffectNode::Start() {
    ResetRenderQueue(true);
    if (showHideByAlpha && !alphaUIRect)
        alphaUIRect = GetComponentInParent<LayoutRect>(true);
}

void UIEffectNode::OnDestroy() {
    // The delegate is moved out before it runs, so a second call finds an empty one, and a Forget
    // reached from inside it can clear the member without disturbing the call in progress.
    std::exchange(mOnDestroyCallback, {})();
}

// A clone wakes before it is put under its panel, so this is tried again whenever an effect comes.
void UIEffectNode::FindPanel() {
    if (!mPanel && OwnTransform().Parent())
        mPanel = UEMonoTools::FindInParents<Panel>(GetSceneObject(), false, false);
}

void UIEffectNode::UpdateUIEffectNode() {
    LiveList<UIEffectNode>::Instance().Step("UIEffectNode._Update", [](UIEffectNode& node) { node._Update(); });
}

void UIEffectNode::EndEffectsBelow(const Handle<SceneObject>& object) {
    if (!object)
        return;
    for (const Handle<UIEffectNode>& node : object->GetComponentsInChildren<UIEffectNode>(true)) {
        if (node)
            node->OnDestroy();
    }
}

void UIEffectNode::_Update() {
    // With a panel starting at 3000 and a difference of 1, the stored start is 3001 and nothing
    // happens. When the panel moves to 3010, 3001 no longer matches 3011 and the queues are reset.
    if (UseDepth && mPanel && mStartRenderQueue != mPanel->startingRenderQueue + DepthPanelDiff)
        ResetRenderQueue(false);
    UpdateShowOrHideByAlpha();
}

void UIEffectNode::UpdateShowOrHideByAlpha() {
    // This toggles the effect's object and not the node's, so the node can go on checking and show
    // it again.
    if (showHideByAlpha && alphaUIRect && mUIEffectSetting)
        mUIEffectSetting->Show(alphaUIRect->FinalAlpha() > showHideAlpha);
}

void UIEffectNode::Init(const Handle<UIEffectSetting>& setting) {
    mUIEffectSetting = setting;
    FindPanel();
    InitEffectClipper();
    InitInvisibleWidget();
}

void UIEffectNode::Forget(const UIEffectSetting& setting) {
    if (mUIEffectClipper)
        mUIEffectClipper->ResetRenders(setting.OwnObject());
    // An ended effect can report late, when another has taken its place; the newer setting and its
    // callback must then survive.
    if (mUIEffectSetting == &setting) {
        mUIEffectSetting = nullptr;
        mOnDestroyCallback = nullptr;
    }
}

bool UIEffectNode::ResetRenderQueue(bool forceReset) {
    if (!UseDepth)
        return false;
    if (!mPanel || !mUIEffectSetting)
        return true;
    // Stored before the call below, because the setting reads it back through GetStartRenderQueue.
    mStartRenderQueue = mPanel->startingRenderQueue + DepthPanelDiff;
    if (fixedRenderQueue)
        mPanel->queueMode = Panel::QueueMode::StartAt;
    return mUIEffectSetting->ResetQueue(forceReset);
}

void UIEffectNode::SetRenderQueueRange(int min, int max) {
    minRenderQueue = min;
    maxRenderQueue = max;
    if (asUIPanel && mSelfPanel) {
        mSelfPanel->startingRenderQueue = max;
        mSelfPanel->queueMode = Panel::QueueMode::Explicit;
    }
}

void UIEffectNode::Show(bool isShow) {
    OwnObject().SetActive(isShow);
}

void UIEffectNode::InitEffectClipper() {
    if (!clipInUIPanel)
        return;
    mUIEffectClipper = OwnObject().GetOrAddComponent<UIEffectClipper>();
    mUIEffectClipper->Init();
}

void UIEffectNode::ResetEffectClipper() {
    if (mUIEffectClipper)
        mUIEffectClipper->ResetRenders();
}

void UIEffectNode::InitInvisibleWidget() {
    if (!asUIPanel)
        return;
    mSelfPanel = OwnObject().GetOrAddComponent<Panel>();
    if (mInvisibleWidget)
        return;
    const Handle<SceneObject> holder = SceneObject::Create("_InvisibleWidget", GetTransform());
    WidgetBounds::Mark(holder, ContentIgnore::Self);
    mInvisibleWidget = holder->AddComponent<Widget>();
    if (mPanel)
        mSelfPanel->Depth(mPanel->Depth() + 1);
}

} // namespace UEDialog
