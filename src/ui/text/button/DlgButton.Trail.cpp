/*
 * Runs the trail around a button: a mover component on a child node follows a path built from the
 * target's corners, its rectangle or the given vertexes. Nodes and mover are made when the trail
 * is first switched and then kept, so the path type and speed are read only at that point. Each
 * tick compares the button's position with the previous one and hides the trail during movement.
 */
#include "ui/text/button/DlgButton.h"

#include "host/object/Scene.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/dialog/UIManager.h"
#include "ui/text/button/MoveAlong.h"

namespace UEDialog {

namespace {

// Works on squared lengths: 1e-10 stands for a distance of 1e-5, so a step of 0.001, squared 1e-6,
// counts as movement.
bool IsSamePlace(const Vector3& a, const Vector3& b) {
    constexpr float kLeastSquaredDistance = 1e-10f;
    return (a - b).SqrMagnitude() < kLeastSquaredDistance;
}

Handle<MoveAlongBase> PolygonMover(SceneObject& node, const List<Vector3>& vertexes) {
    const Handle<MoveAlongPolygon> mover = node.GetOrAddComponent<MoveAlongPolygon>();
    mover->InitVertexes(vertexes);
    return mover;
}

Handle<MoveAlongBase> CircleMover(SceneObject& node, const Rect& around) {
    const Handle<MoveAlongCircle> mover = node.GetOrAddComponent<MoveAlongCircle>();
    // Half the longer side: a 200 by 80 rectangle gives 100, which leaves its corners just outside
    // the circle.
    mover->R = Math::Max(around.width, around.height) / 2;
    mover->Center = Vector3();
    return mover;
}

} // namespace

void DlgButton::ShowSurroundEffect(bool isShow) {
    if (!SurroundProperty.Target)
        SurroundProperty.Target = GetComponent<Widget>();
    // Stays null without a widget or with an unknown type, so the next call tries again.
    if (!mCurMoveAlong)
        mCurMoveAlong = CreateMoveAlong();
    if (!mCurMoveAlong)
        return;
    ShowEffectNode(isShow);
    if (isShow)
        mCurMoveAlong->StartMove();
    else
        mCurMoveAlong->StopMove();
}

Handle<MoveAlongBase> DlgButton::CreateMoveAlong() {
    if (!SurroundProperty.Target)
        return nullptr;
    if (!mMoveAlongNode)
        FindOrMakeTrailNodes();

    Handle<MoveAlongBase> mover;
    const Corners corners = SurroundProperty.Target->LocalCorners();
    switch (SurroundProperty.SurrondType) {
    case EffectSurroundType::Rect:
        mover = PolygonMover(*mMoveAlongNode, List<Vector3>(corners.begin(), corners.end()));
        break;
    case EffectSurroundType::Circle: mover = CircleMover(*mMoveAlongNode, SurroundProperty.Target->LocalRect()); break;
    case EffectSurroundType::Polygon: mover = PolygonMover(*mMoveAlongNode, SurroundProperty.Vertexes); break;
    default: return nullptr;
    }
    // The corners and vertexes are in the target's space, so the mover must work in local
    // coordinates.
    mover->IsLocal = true;
    mover->Speed = SurroundProperty.Speed;
    mover->MoveOnStart = false;
    return mover;
}

void DlgButton::FindOrMakeTrailNodes() {
    const Handle<Transform> target = SurroundProperty.Target->GetTransform();
    // Nodes that already exist under the target are used as they are, and no effect is added to
    // them.
    if (const Handle<Transform> supplied = target->Find("EffectNode/MoveAlongNode")) {
        mMoveAlongNode = supplied->GetSceneObject();
        mEffectNode = supplied->Parent()->GetSceneObject();
        return;
    }
    mEffectNode = SceneObject::Create("EffectNode", target);
    mMoveAlongNode = SceneObject::Create("MoveAlongNode", mEffectNode->GetTransform());
    UIManager::Instance()->AddEffect(EFFECT_PATH, mMoveAlongNode, nullptr);
}

// False also while a parent is inactive, even if the node itself is switched on.
bool DlgButton::HasEffect() const {
    return mEffectNode && mEffectNode->ActiveInHierarchy();
}

void DlgButton::ShowEffectNode(bool isShow) {
    if (mEffectNode)
        mEffectNode->SetActive(isShow);
}

void DlgButton::TickTrailVisibility(float delta) {
    if (!SurroundProperty.EnableSurroundEffect || !mCurMoveAlong)
        return;
    const Vector3 position = OwnTransform().Position();
    if (IsSamePlace(position, mLastPos)) {
        // Still time adds up over ticks: at 0.2 s each, the third brings 0.6, passes 0.5 and shows
        // the trail.
        mStaticTickAddedTime += delta;
        if (mStaticTickAddedTime > STATIC_TICK_TIME_MIN)
            mCurMoveAlong->Show(true);
    } else if (IsSamePlace(mLastPos, Vector3())) {
        // mLastPos starts as a default vector, so the first tick's jump to the real position must
        // not count as movement.
        mCurMoveAlong->Show(true);
    } else {
        mStaticTickAddedTime = 0;
        mCurMoveAlong->Show(false);
    }
    mLastPos = position;
}

} // namespace UEDialog
