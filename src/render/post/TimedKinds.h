#pragma once

#include "render/post/UEImageEffectImplement.h"

namespace RUDavado {

// The image effects that change with game time, in seconds. Each switch answers the new state, and changes nothing
// when the shader is not supported.

/// A strength that rises from 0 to 1 and stays there, or falls back.
struct PostRamp {
    static constexpr float DefaultChangeTime = 1;

    float ChangeTime = DefaultChangeTime;
    float StartTime = 0;
    bool IsIncrease = true;

    /// A negative time stands for the default one.
    void Start(bool increase, float changeTime);
    float Factor() const;
    bool IsOver() const;
};

using UEPostBlackFadeParam = PostRamp;
using UEPostDeadParam = PostRamp;

/// Base of the kinds that fade the frame through "_GrayFactor", and hold it until they are switched off.
class UEImageEffectFade : public UEImageEffectImplement {
public:
    bool Update() override;
    void OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) override;

protected:
    using UEImageEffectImplement::UEImageEffectImplement;

    bool Switch(bool on, float changeTime);

private:
    PostRamp mParam;
    float mFactor = 0;
};

class UEImageEffectBlackFade : public UEImageEffectFade {
public:
    explicit UEImageEffectBlackFade(const Handle<UEImageEffect>& parent);

    bool SetBlackFadeEffect(bool isFadeInBlack, float changeTime);
};

/// It draws on top of bloom.
class UEImageEffectDeadGray : public UEImageEffectFade {
public:
    explicit UEImageEffectDeadGray(const Handle<UEImageEffect>& parent);

    bool SetDeadEffect(bool isDead, float changeTime);

    bool CanRender(int mask) override;
};

struct UEPostLoadingDungeonParam {
    static constexpr float ShowTime = 1;

    /// A clock of its own, which slow frames hold back.
    float CurTime = 0;
    float StartTime = 0;

    /// Moves the clock on by one frame, and answers the time since the start.
    float Step();
};

/// The swirl into a dungeon. It ends by itself.
class UEImageEffectLoadingDungeon : public UEImageEffectImplement {
public:
    explicit UEImageEffectLoadingDungeon(const Handle<UEImageEffect>& parent);

    /// Starts it, or starts it again.
    bool SetLoadingDungeon();

    bool Update() override;
    void OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) override;

private:
    UEPostLoadingDungeonParam mParam;
};

struct UEPostTimeWalkParam {
    static constexpr float ShowTime = 2;

    /// The frozen frame.
    Ref<RenderTexture> CurWorldTexture;
    bool IsForward = true;
    float StartTime = 0;

    /// Freezes what the camera sees now, and starts the clock.
    void Start(Camera& camera, Material& material, bool forward);
    /// From 0 at the start to 1 at the end, and beyond.
    float Progress() const;
    /// Gives the frozen frame back to the pool.
    void Reset();
    /// Destroys it instead.
    void FreeFrozenFrame();
};

/// Freezes the view, and leads from that picture to the live one. It ends by itself.
class UEImageEffectTimeWalk : public UEImageEffectImplement {
public:
    explicit UEImageEffectTimeWalk(const Handle<UEImageEffect>& parent);

    /// Also needs the camera.
    bool SetTimeWalk(bool blurToBlack);

    bool Update() override;
    void OnDisable() override;
    void Release() override;
    void OnRenderImage(Ref<RenderTexture>& source, const Ref<RenderTexture>& destination, int mask) override;

private:
    UEPostTimeWalkParam mParam;
};

} // namespace RUDavado
