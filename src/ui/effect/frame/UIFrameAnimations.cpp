/*
 * Three ways to show the frame that the base class has chosen: by texture offset, by sprite name
 * and by active object. Each `Start` gathers what it shows and passes the number of frames to
 * `Init`; from then on the base class calls `UpdateFrame` with an index below that number.
 */
#include "ui/effect/frame/UIFrameAnimations.h"

#include "core/UELogMan.h"
#include "files/CommonUtility.h"
#include "host/object/SceneObject.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "host/toolkit/widget/AtlasSprite.h"

#include <fmt/format.h>

namespace UEDialog {

namespace {

constexpr char kMainTexture[] = "_MainTex";

} // namespace

void UIFrameAnimationUV::Start() {
    mRenderer = GetComponent<Renderer>();
    if (!mRenderer)
        return;
    offsetArray.Clear();
    if (countX > 0 && countY > 0) {
        if (const Ref<Material> material = mRenderer->OwnMaterial())
            material->SetTextureScale(kMainTexture, {1.f / countX, 1.f / countY});
        for (int row = 0; row < countY; ++row) {
            // The whole part of an offset has no effect on a repeating texture. With 4 by 2 cells,
            // row 1 and column 2 give (1.5, -0.5), which shows the same cell as (0.5, 0.5).
            for (int column = 0; column < countX; ++column)
                offsetArray.Add({row + static_cast<float>(column) / countX, static_cast<float>(-row) / countY});
        }
    }
    Init(offsetArray.Count());
}

void UIFrameAnimationUV::UpdateFrame(int index) {
    const Ref<Material> material = mRenderer ? mRenderer->OwnMaterial() : nullptr;
    if (material && offsetArray.HasIndex(index))
        material->SetTextureOffset(kMainTexture, offsetArray[index]);
}

void UIChangeSpriteAnim::Start() {
    if (!_animSprite)
        _animSprite = GetComponent<AtlasSprite>();
    Reset();
}

void UIChangeSpriteAnim::Reset() {
    Init(_animSpriteNames.Count());
}

void UIChangeSpriteAnim::UpdateFrame(int index) {
    // The index moves on while the sprite is hidden, so it reappears at a later frame.
    if (!_animSprite || !_animSprite->IsVisible())
        return;
    // The index can be out of range when the list has shrunk since the last `Reset`.
    if (_animSpriteNames.HasIndex(index))
        _animSprite->SpriteName(_animSpriteNames[index]);
    else
        UELogMan::LogError(
            fmt::format("ainmIndex == {},{}", index, CommonUtility::ConvertListToString(_animSpriteNames)));
}

void UIActiveUIAnim::Start() {
    Init(_animGameObjects.Count());
}

void UIActiveUIAnim::UpdateFrame(int index) {
    const List<Handle<SceneObject>> frames = _animGameObjects;
    for (const Handle<SceneObject>& frame : frames) {
        if (frame)
            frame->SetActive(false);
    }
    // All objects are off by now, so an empty entry makes a frame that shows nothing.
    if (frames.HasIndex(index) && frames[index])
        frames[index]->SetActive(true);
}

} // namespace UEDialog
