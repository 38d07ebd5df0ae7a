#pragma once

#include "audio/cutscene/events/KSEventBase.h"
#include "host/math/Color.h"
#include "host/math/Curve.h"
#include "render/AssetLease.h"

namespace Morrow {

/// Types a text of the cut-scene text table into the sequencer's label.
class KSPrintTextEvent : public KSTransientEvent {
public:
    UE_SAVED std::string TextKeyToPrint;
    UE_SAVED float TimePerCharacter = 0.1f;

protected:
    void Apply() override;
    void Follow(float runningTime) override;
    void Undo() override;

private:
    Handle<Label> label;
    std::string priorText;
    std::u32string mCharacters;
};

/// Shows a template with a flat skeletal figure, which plays its default clip, in the sequencer's interface.
class KSSkeletal2DAnimationEvent : public KSTransientEvent {
public:
    UE_SAVED std::string AnimationPath;
    UE_SAVED bool DestroyWhenStop = true;

protected:
    void Apply() override;
    void Undo() override;

private:
    AssetLease mAsset;
    Handle<SceneObject> mObject;
};

enum class UILayer { Front = 0, Middle = 1, Back = 2 };

/// Base of the events that cover the whole screen.
class KSOverlayEvent : public KSTransientEvent {
public:
    UE_SAVED UILayer uiLayer = UILayer::Front;
    /// The opacity.
    UE_SAVED Curve fadeCurve{List<CurveKey>{{0, 0}, {1, 1}, {3, 1}, {4, 0}}};

    void Draw();

protected:
    /// Null for a plain colour.
    virtual Ref<Texture> Picture() const;
    virtual Color Tint() const { return {1, 1, 1, 1}; }
    void Apply() override;
    void Follow(float runningTime) override;
    void Undo() override;
    void OnDisable() override;

private:
    Ref<Material> mMaterial;
};

class KSDisplayImageEvent : public KSOverlayEvent {
public:
    UE_SAVED Ref<Texture> displayImage;

protected:
    Ref<Texture> Picture() const override;
};

class KSFadeScreenEvent : public KSOverlayEvent {
public:
    UE_SAVED Color fadeColour{0, 0, 0, 1};

protected:
    Color Tint() const override { return fadeColour; }
};

} // namespace Morrow
