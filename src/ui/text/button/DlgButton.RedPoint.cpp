/*
 * Shows a small icon on a button, on a node that is created at first use as a child of the target
 * widget and then kept. `ShowRedPoint` finds the target, creates the node if needed, changes the
 * sprite for a new type and switches the node on or off. While the target is inactive in the scene
 * the request is stored instead, and `SetRedPointStateWhenActive` repeats it later.
 */
#include "ui/text/button/DlgButton.h"

#include "core/TransformExtensions.h"
#include "core/UEMonoTools.h"
#include "host/object/Scene.h"
#include "host/toolkit/widget/AtlasSprite.h"
#include "ui/dialog/UEUITools.h"

namespace UEDialog {

namespace {

/// By `RedPointType`.
constexpr std::array RED_POINT_ICONS{"common_ico_warning",   "common_ico_red", "common_ico_yellow",
                                     "common_ico_timelimit", "common_ico_new", "common_ico_lock"};

} // namespace

void DlgButton::ShowRedPoint(bool isShow, RedPointType type) {
    // `None` changes nothing, so hiding takes a real type with `isShow` false. On a locked button
    // every type but `Lock` is ignored, even for hiding.
    if (type == RedPointType::None || (mIsLocked && type != RedPointType::Lock))
        return;
    CheckRedPointTarget();
    if (!RedPoint.Target || !CheckCanSetRedPoint(isShow, type))
        return;
    if (!mRedPointNode)
        CreateRedPoint();
    // `ClearRedPoint` resets the type to `None`, which never gets this far, so a newly created
    // icon after it always receives its sprite.
    if (mRedPointIcon && type != mRedPointType) {
        mRedPointType = type;
        UEUITools::SetSpriteName(mRedPointIcon, GetRedPointIcon(type), SpriteSetType::Always);
        mRedPointIcon->SetGray(mIsLocked && type == RedPointType::Lock && isShow);
    }
    mRedPointNode->SetActive(isShow);
}

// Tries the assigned target, then a widget on the button itself, then one among its children. The
// last resort logs an error even when it succeeds, as the choice may not be the intended one.
void DlgButton::CheckRedPointTarget() {
    if (!RedPoint.Target)
        RedPoint.Target = GetComponent<Widget>();
    if (RedPoint.Target)
        return;
    const std::string path = UEUITools::GetHierarchy(GetSceneObject());
    UELogMan::LogError(
        "CheckRedPoint Warning : please attach a target(Sprite/Label/Texture/Widget) to RedPoint.Target!: " + path);
    RedPoint.Target = GetComponentInChildren<Widget>();
    if (!RedPoint.Target)
        UELogMan::LogError("Add red point error, RedPoint.Target == null : " + path);
}

bool DlgButton::CheckCanSetRedPoint(bool isShow, RedPointType type) {
    // Also cleared by a request that finds the target active, so that an older stored one is not
    // repeated over it. Only the latest request is kept.
    mIsSetRedPointWhenInactive = !RedPoint.Target->OwnObject().ActiveInHierarchy();
    if (mIsSetRedPointWhenInactive) {
        mRedPointTypeWhenInactive = type;
        mIsShowRedPointWhenInactive = isShow;
    }
    return !mIsSetRedPointWhenInactive;
}

void DlgButton::CreateRedPoint() {
    mRedPointNode = UEMonoTools::NewGameObject("RedPointNode");
    mRedPointIcon = mRedPointNode->AddComponent<AtlasSprite>();
    switch (RedPoint.DepthType) {
    case RedPointDepth::HigherThanTarget: mRedPointIcon->Depth(RedPoint.Target->Depth() + 1); break;
    case RedPointDepth::MaxInButton: mRedPointIcon->Depth(GetWidgetMaxDepth() + 1); break;
    case RedPointDepth::CustomDepth: mRedPointIcon->Depth(RedPoint.customDepth); break;
    }
    UEMonoTools::SetChildIdentity(RedPoint.Target->GetSceneObject(), mRedPointNode, true);
    // Set after the parenting, because the position is relative to the target.
    TransformExtensions::SetLocalPosition(mRedPointNode->GetTransform(), GetRedPointLocalPos());
}

// `Pivot` serves as an index into the target's corners; a value beyond them puts the icon at the
// target's origin.
Vector3 DlgButton::GetRedPointLocalPos() const {
    const Corners corners = RedPoint.Target->LocalCorners();
    const auto corner = static_cast<size_t>(RedPoint.Pivot);
    return corner < corners.size() ? corners[corner] + RedPoint.PivotOffset : Vector3();
}

int DlgButton::GetWidgetMaxDepth() {
    // With no widgets the result is -1, which puts the icon at depth 0. Otherwise the search
    // starts at 0, so depths of -5 and -2 give 0 and the icon gets 1.
    int depth = Widgets().empty() ? -1 : 0;
    for (const Handle<Widget>& widget : Widgets()) {
        if (widget)
            depth = Math::Max(depth, widget->Depth());
    }
    return depth;
}

void DlgButton::SetRedPointStateWhenActive() {
    // The flag is cleared before the call, as `ShowRedPoint` sets it again if the target is still
    // inactive.
    if (std::exchange(mIsSetRedPointWhenInactive, false))
        ShowRedPoint(mIsShowRedPointWhenInactive, mRedPointTypeWhenInactive);
}

bool DlgButton::IsRedPointNodeShow() const {
    return mRedPointNode && mRedPointNode->ActiveSelf();
}

std::string DlgButton::GetRedPointIcon(RedPointType type) {
    const auto index = static_cast<size_t>(type);
    return index < RED_POINT_ICONS.size() ? RED_POINT_ICONS[index] : "";
}

Handle<Transform> DlgButton::GetRedPointParent() {
    CheckRedPointTarget();
    return RedPoint.Target ? RedPoint.Target->GetTransform() : nullptr;
}

void DlgButton::ClearRedPoint() {
    if (mRedPointNode)
        UEMonoTools::Destroy(mRedPointNode);
    mRedPointNode = nullptr;
    mRedPointIcon = nullptr;
    mRedPointType = RedPointType::None;
}

void DlgButton::TickTestRedPoint() {
    if (!std::exchange(RedPoint.Test, false))
        return;
    // Depth and position are read only when the node is created, so it has to be rebuilt for
    // changed settings to show.
    ClearRedPoint();
    ShowRedPoint(true, RedPoint.TestType);
}

} // namespace UEDialog
