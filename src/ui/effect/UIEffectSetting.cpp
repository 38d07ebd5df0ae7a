/*
 * Connects an effect's instance with the effect object and with the node on the control, and
 * manages the render queues of its materials. Init cuts the previous use, links the new one and
 * restarts the timer. Queue changes come from the node: ResetQueue collects renderers and
 * materials, and SetRenderQueue renumbers them and reports the range back. A second component
 * renumbers materials from a fixed queue, without a node.
 */
#include "ui/effect/UIEffectSetting.h"

#include "host/object/Time.h"
#include "host/render/Material.h"
#include "host/skeletal/Armature.h"
#include "ui/effect/UIEffect.h"
#include "ui/effect/UIEffectNode.h"

namespace UEDialog {

void UIEffectSetting::Init(const Ref<UIEffect>& effect, const Handle<Transform>& bind) {
    // The instance may come from an earlier use, so its old node has to forget it before the new
    // links are made.
    Detach();
    mEffect = effect;
    if (bind) {
        mEffectNode = bind->GetComponent<UIEffectNode>();
        if (!mEffectNode) {
            mEffectNode = bind->OwnObject().AddComponent<UIEffectNode>();
            // A node added here leaves the queues alone: with UseDepth off, its ResetRenderQueue
            // returns at once.
            mEffectNode->UseDepth = false;
        }
        // Has to precede the reset, which reaches ResetQueue of this object through the setting
        // stored here.
        mEffectNode->Init(this);
        mEffectNode->ResetRenderQueue(true);
        mEffectNode->SetOnDestoryCallback({this, &UIEffectSetting::DestroyEffect});
    }
    Reset();
}

void UIEffectSetting::Reset() {
    Enabled(true);
    mCurTime = 0;
}

void UIEffectSetting::Show(bool isShow) {
    OwnObject().SetActive(isShow);
}

void UIEffectSetting::Update() {
    if (!AutoDestroy)
        return;
    mCurTime += Host::Time::Delta();
    // With a Time of 1 and steps of 0.4, the effect ends on the third update, at 1.2. Disabling
    // the component stops the count until Reset enables it again.
    if (Time <= mCurTime) {
        Enabled(false);
        DestroyEffect();
    }
}

void UIEffectSetting::DestroyEffect() {
    // The local reference keeps the effect alive during the call, even if Detach clears the member
    // meanwhile.
    if (const Ref<UIEffect> effect = mEffect)
        effect->Destory();
    else
        Detach();
}

void UIEffectSetting::Detach() {
    mEffect = nullptr;
    if (const Handle<UIEffectNode> node = std::exchange(mEffectNode, {}))
        node->Forget(*this);
}

bool UIEffectSetting::ResetQueue(bool forceReset) {
    if (forceReset || Changed()) {
        mIsSkeletal2DNode = static_cast<bool>(GetComponentInChildren<Armature>(true));
        mParts.renderers = GetComponentsInChildren<Renderer>(true);
    }
    if (mParts.renderers.empty())
        return false;
    mParts.materials.Clear();
    for (const Handle<Renderer>& renderer : mParts.renderers) {
        const Ref<Material> material = mIsSkeletal2DNode ? renderer->SharedMaterial() : renderer->OwnMaterial();
        if (!mParts.materials.Contains(material))
            mParts.materials.Add(material);
    }
    if (mEffectNode)
        SetRenderQueue(mEffectNode->GetStartRenderQueue());
    return true;
}

void UIEffectSetting::SetRenderQueue(int queue) {
    mParts.SortByQueue();
    int offset = -1;
    std::optional<int> lastSeen;
    for (const Ref<Material>& material : mParts.materials) {
        // The old queue is read before it is overwritten. Old queues 3000, 3000 and 3005 with a
        // start of 3001 become 3001, 3001 and 3002, and the node is told 3001 to 3002.
        if (material->RenderQueue() != lastSeen) {
            ++offset;
            lastSeen = material->RenderQueue();
        }
        material->RenderQueue(queue + offset);
    }
    if (mEffectNode && lastSeen)
        mEffectNode->SetRenderQueueRange(queue, queue + offset);
}

void UIEffectSetting::OnDestroy() {
    Detach();
    // Skeletal materials are shared with other users of the asset, so they must outlive this
    // instance.
    if (!mIsSkeletal2DNode)
        mParts.DestroyMaterials(true);
    mParts = {};
}

void UIEffectRenderQueue::Start() {
    if (ResetOnStart)
        ResetQueue(true);
}

bool UIEffectRenderQueue::ResetQueue(bool forceReset) {
    if (!includeChildren) {
        const Handle<Renderer> own = GetComponent<Renderer>();
        if (!own)
            return true;
        mParts.renderers = {own};
    } else if (forceReset || Changed()) {
        mParts.renderers = GetComponentsInChildren<Renderer>();
    }
    if (mParts.renderers.empty())
        return false;
    mParts.materials.Clear();
    for (const Handle<Renderer>& renderer : mParts.renderers)
        mParts.materials.Add(renderer->OwnMaterial());
    SetRenderQueue(queue);
    return true;
}

void UIEffectRenderQueue::SetRenderQueue(int firstQueue) {
    mParts.SortByQueue();
    for (int i = 0; i < mParts.materials.Count(); ++i) {
        // A skipped material still uses up its position: old queues 2000, 3000 and 3000 with a
        // first queue of 3100 become 2000, 3101 and 3102.
        if (mParts.materials[i]->RenderQueue() >= TRANSPARENT_RENDER_QUEUE_MIN)
            mParts.materials[i]->RenderQueue(firstQueue + i);
    }
}

void UIEffectRenderQueue::OnDestroy() {
    mParts.DestroyMaterials(false);
}

} // namespace UEDialog
