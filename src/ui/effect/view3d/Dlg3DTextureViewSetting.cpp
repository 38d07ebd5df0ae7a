/*
 * Fits a texture widget to the area between two marker objects. Unless freeMode is set, each tick
 * first confines the markers to the screen, then moves the widget if the area sticks out of it,
 * and last sets the fill limits so that only the area is drawn. The marker positions are the only
 * input to the later steps, so this order matters.
 */
#include "ui/effect/view3d/Dlg3DTextureViewSetting.h"

#include "core/TransformExtensions.h"
#include "host/object/SceneObject.h"
#include "host/render/Camera.h"
#include "host/system/Screen.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "ui/dialog/DlgRoot.h"

namespace UEDialog {

namespace {

/// Where the limits cross, the lower one wins for a point below it.
Vector3 ClampFlat(const Vector3& point, const Vector3& low, const Vector3& high) {
    // Leaves z alone, so a marker keeps its depth.
    return {Math::Clamp(point.x, low.x, high.x), Math::Clamp(point.y, low.y, high.y), point.z};
}

} // namespace

void Dlg3DTextureViewSetting::InitTexture() {
    if (!texture)
        return;
    texture->type(UIBasicSprite::Type::Rect);
    texture->SetDimensions(TEXTURE_WIDTH, TEXTURE_HEIGHT);
    if (!freeMode)
        KeepViewInTexture();
}

void Dlg3DTextureViewSetting::Tick() {
    DlgCustomObjectSetting::Tick();
    if (freeMode)
        return;
    // Comes before the texture step, which reads the marker positions that this one writes.
    KeepViewValide();
    KeepViewInTexture();
}

void Dlg3DTextureViewSetting::GetViewPoint(Out<Vector3> min, Out<Vector3> max) const {
    min = bottomLeft ? bottomLeft->OwnTransform().Position() : Vector3();
    max = topRight ? topRight->OwnTransform().Position() : Vector3();
}

void Dlg3DTextureViewSetting::KeepViewValide() {
    const Handle<Camera> camera = DlgRoot::Instance()->Camera2D;
    if (!bottomLeft || !topRight || !camera)
        return;
    Vector3 min, max;
    GetViewPoint(min, max);
    const Vector3 screenMin = camera->ScreenToWorldPoint({});
    const Vector3 screenMax = camera->ScreenToWorldPoint(Vector3(Screen::Width(), Screen::Height()));
    // Both calls use the positions read above, so the lower marker is limited by the upper one's
    // place before its own clamping. On a screen from -2 to 2, markers at x -3 and 1 end at -2 and
    // 1; markers at 3 and 1 both end at 1.
    TransformExtensions::SetPosition(bottomLeft->GetTransform(), ClampFlat(min, screenMin, max));
    TransformExtensions::SetPosition(topRight->GetTransform(), ClampFlat(max, screenMin, screenMax));
}

void Dlg3DTextureViewSetting::KeepViewInTexture() {
    if (!texture)
        return;
    Vector3 min, max;
    GetViewPoint(min, max);
    // Corner 0 is used as the lower left and corner 2 as the upper right.
    Vector3 textureMin = texture->WorldCorners()[0];
    Vector3 textureMax = texture->WorldCorners()[2];
    const Vector3 size = textureMax - textureMin;
    // A dialog may open from scale zero.
    if (size.x == 0 || size.y == 0)
        return;
    // Takes both texture corners by reference and refreshes them if the widget moves, so the
    // fractions below refer to its new place. The size stays valid, since moving does not change
    // it.
    KeepViewInTexture(textureMin, textureMax, min, max, size.x, size.y);
    // Fractions of the widget's extent: a texture from -2 to 2 with an area from -1 to 1 gets 0.25
    // and 0.75.
    texture->fillAmountXMin((min.x - textureMin.x) / size.x);
    texture->fillAmountXMax((max.x - textureMin.x) / size.x);
    texture->fillAmountYMin((min.y - textureMin.y) / size.y);
    texture->fillAmountYMax((max.y - textureMin.y) / size.y);
}

bool Dlg3DTextureViewSetting::KeepViewInTexture(Vector3& minPointTexture, Vector3& maxPointTexture,
                                                const Vector3& minPointNew, const Vector3& maxPointNew,
                                                float widthTexture, float heightTexture) {
    if (!texture)
        return false;
    const Vector2 halfSize(widthTexture * 0.5f, heightTexture * 0.5f);
    Vector3 position = texture->OwnTransform().Position();
    bool wasInside = true;
    // Handles x and y separately and moves an axis only if the area passes an edge there, checking
    // the upper edge first. The sum takes the transform to be at the widget's centre: a texture
    // from -2 to 2 and an area reaching 3 give a centre of 1, so the widget spans -1 to 3.
    for (const int axis : {0, 1}) {
        if (maxPointNew[axis] > maxPointTexture[axis])
            position[axis] = maxPointNew[axis] - halfSize[axis];
        else if (minPointNew[axis] < minPointTexture[axis])
            position[axis] = minPointNew[axis] + halfSize[axis];
        else
            continue;
        wasInside = false;
    }
    if (wasInside)
        return true;
    TransformExtensions::SetPosition(texture->GetTransform(), position);
    minPointTexture = texture->WorldCorners()[0];
    maxPointTexture = texture->WorldCorners()[2];
    return false;
}

} // namespace UEDialog
