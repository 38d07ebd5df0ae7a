#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class Material;
}

namespace RUDavado {

/// Steps through frames at a fixed pace, at most one for each drawn frame. Main thread only.
class SpriteFrameAnimationBase : public Behaviour {
public:
    /// `PingPong` holds each end for one more step, and skips the frame beside it on the way back.
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };
    enum class State { Playing = 0, Stoped = 1 };

    UE_SAVED Style _style = Style::Loop;
    UE_SAVED bool playAutomatically = true;
    /// Seconds for each frame.
    UE_SAVED float _ainmDeltaTime = 0.5f;
    /// Hides the renderer for `_aniDelayTime` seconds first, once in the behaviour's life.
    UE_SAVED bool _isDelay = false;
    UE_SAVED float _aniDelayTime = 0;

    /// Shows the first frame.
    void Init(int frameCount);
    /// The next step shows the first frame.
    void Play();
    void Stop();
    void UpdateAnim();
    /// Moves the index on, and answers whether that frame is to be shown.
    bool UpdateFrameIndex();

protected:
    virtual void UpdateFrame(int index) = 0;

    void OnEnable() override;
    void Update() override;

private:
    void ShowRenderer(bool show) const;

    int _ainmIndex = 0;
    float _passTime = 0;
    /// -1 before `Init`.
    int _animFrameCount = -1;
    State _state = State::Playing;
    bool _isPlayingForward = false;
    double _aniStartTime = 0;
};

/// Shows the cells of a sheet row by row from its top left, on the shared material of the object's renderer.
class SheetAnimation : public SpriteFrameAnimationBase {
public:
    UE_SAVED int countX = 4;
    UE_SAVED int countY = 2;

protected:
    virtual const char* TextureName() const = 0;

    void Start() override;
    void UpdateFrame(int index) override;

private:
    Ref<Material> SheetMaterial() const;
};

class ChangeSpriteUVAnim : public SheetAnimation {
protected:
    const char* TextureName() const override { return "_MainTex"; }
};

class ChangeSpriteUVAnimForDissoveShader : public SheetAnimation {
protected:
    const char* TextureName() const override { return "_dissoveTex"; }
};

} // namespace RUDavado
