/*
 * Picks a preset look for a target by which of the watched objects are hidden. Init registers this
 * component with a UIObject on each watched object; when one is enabled or disabled, its UIObject
 * has the index worked out anew and the state at that index applied. InitState lays out the table
 * in the same bit order, so reordering objs changes what the stored states mean.
 */
#include "ui/control/UIObjectState.h"

#include "core/TransformExtensions.h"
#include "host/object/Scene.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/dialog/UEUITools.h"
#include "ui/text/label/DlgBgContent.h"

namespace UEDialog {

namespace {

/// Each one doubles the table of states.
constexpr int kMostWatched = 16;

} // namespace

void UIObjectState::Awake() {
    Init();
    RefreshObjectState();
}

void UIObjectState::Init() {
    if (!mTarget)
        mTarget = GetTransform();
    mTargetWidget = mTarget->GetComponent<Widget>();
    for (const Handle<SceneObject>& watched : objs) {
        // Adding is skipped for a state already listed, so Init can run again without doubling the
        // refreshes.
        if (watched)
            watched->GetOrAddComponent<UIObject>()->AddUIObjectState(this);
    }
    mDlgBgContent = GetComponentInParent<DlgBgContent>(true);
}

void UIObjectState::RefreshObjectState() {
    int stateIndex = 0;
    for (int i = 0; i < Math::Min(objs.Count(), kMostWatched); ++i) {
        // With objects 0 and 2 of three hidden, the index is 1 + 4 = 5. An empty entry keeps its
        // bit at 0 and so counts as shown.
        if (objs[i] && !objs[i]->ActiveInHierarchy())
            stateIndex |= 1 << i;
    }
    SelectState(stateIndex);
}

void UIObjectState::SelectState(int stateIndex) {
    if (!states.HasIndex(stateIndex))
        return;
    curState = states[stateIndex];
    if (mTarget)
        ApplyPose();
    if (mTargetWidget)
        ApplyLook();
}

void UIObjectState::ApplyPose() {
    if (changePosition)
        TransformExtensions::SetLocalPosition(mTarget, curState.position);
    if (changeRotation)
        mTarget->LocalEulerAngles(curState.rotation);
    if (changeScale && curState.scale == Vector3())
        UEUITools::LogException("UIObjectState Error, Cannot scale a widget by setting scale to zero ! " +
                                UEUITools::GetHierarchy(GetSceneObject(), true));
    else if (changeScale)
        TransformExtensions::SetLocalScale(mTarget, curState.scale);
    if (mDlgBgContent)
        mDlgBgContent->UpdateBgContent();
}

void UIObjectState::ApplyLook() {
    if (changeColor && curState.color.a == 0)
        UEUITools::LogException("UIObjectState Error, Cannot hide a widget by setting alpha to zero ! " +
                                UEUITools::GetHierarchy(GetSceneObject(), true));
    else if (changeColor)
        mTargetWidget->Tint(curState.color);
    if (changeWidth)
        mTargetWidget->Width(curState.width);
    if (changeHeight)
        mTargetWidget->Height(curState.height);
}

void UIObjectState::InitState() {
    if (objs.empty())
        return;
    // Three objects give 8 states, and 16 give 65536. An existing table keeps its size when objs
    // grows, and SelectState ignores the indices beyond it.
    if (states.empty())
        states.resize(size_t{1} << Math::Min(objs.Count(), kMostWatched));
    for (int i = 0; i < states.Count(); ++i) {
        states[i].stateIndex = i;
        states[i].stateName = NameOfState(i);
    }
}

std::string UIObjectState::NameOfState(int stateIndex) const {
    std::string name;
    for (int i = 0; i < Math::Min(objs.Count(), kMostWatched); ++i) {
        if (!objs[i])
            continue;
        // For objects A and B, index 2 gives "A(Show) && B(Hide)".
        name += objs[i]->Name() + ((stateIndex >> i & 1) != 0 ? "(Hide)" : "(Show)");
        if (i + 1 < objs.Count())
            name += " && ";
    }
    return name;
}

void UIObject::AddUIObjectState(const Handle<UIObjectState>& state) {
    if (!objectStates.Contains(state))
        objectStates.Add(state);
}

void UIObject::RefreshObjectStates() {
    // Goes over a copy, so a state added during a refresh does not disturb the loop.
    for (const Handle<UIObjectState>& state : List(objectStates)) {
        if (state)
            state->RefreshObjectState();
    }
}

void UIObject::OnEnable() {
    RefreshObjectStates();
}

void UIObject::OnDisable() {
    RefreshObjectStates();
}

} // namespace UEDialog
