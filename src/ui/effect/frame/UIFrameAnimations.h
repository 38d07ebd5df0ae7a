#pragma once

#include "host/math/Vector2.h"
#include "ui/effect/frame/UIFrameAnimationBase.h"

namespace Host {
class AtlasSprite;
class Renderer;
} // namespace Host

namespace UEDialog {

/// Shows the cells of a texture sheet on its object's renderer. The texture must repeat.
class UE_SCRIPT UIFrameAnimationUV : public UIFrameAnimationBase {
public:
    UE_SAVED int countX = 4;
    UE_SAVED int countY = 2;

    void UpdateFrame(int index) override;

protected:
    void Start() override;

private:
    List<Vector2> offsetArray;
    Handle<Renderer> mRenderer;
};

/// Gives a sprite one name after another.
class UE_SCRIPT UIChangeSpriteAnim : public UIFrameAnimationBase {
public:
    /// Without one, the sprite of its own object.
    UE_SAVED Handle<AtlasSprite> _animSprite;
    UE_SAVED List<std::string> _animSpriteNames;

    /// Counts the frames again, after the names have changed.
    void Reset();
    void UpdateFrame(int index) override;

protected:
    void Start() override;
};

/// Keeps one of several objects active at a time.
class UE_SCRIPT UIActiveUIAnim : public UIFrameAnimationBase {
public:
    UE_SAVED List<Handle<SceneObject>> _animGameObjects;

    void UpdateFrame(int index) override;

protected:
    void Start() override;
};

} // namespace UEDialog
