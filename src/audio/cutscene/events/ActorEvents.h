#pragma once

#include "audio/cutscene/events/KSEventBase.h"
#include "render/AssetLease.h"
#include "render/material/MaterialParam.h"

namespace Morrow {

/// Moves the actor out of sight, or back. Its undo does not move it.
class KSHideModEvent : public KSTransientEvent {
public:
    UE_SAVED bool isHide = true;
    UE_SAVED Vector3 LocalPosition;
    UE_SAVED bool prevHide = false;
    UE_SAVED Vector3 mDefaultPos{0, 0, -10000};

protected:
    void Apply() override;
    void Undo() override;
};

/// Shows or hides the actor; without one, the affected object.
class KSEnableObjectEvent : public KSTransientEvent {
public:
    UE_SAVED bool enable = false;

protected:
    void Apply() override;
    void Undo() override;

private:
    void Show(bool shown);

    bool prevEnable = false;
};

/// Lasts the shorter of its two times, which are milliseconds.
class KSEntityDissolveEvent : public KSTransientEvent {
public:
    UE_SAVED MODEL_ELEMENT_TYPE ElementType = MODEL_ELEMENT_TYPE::ELEMENT_NONE;
    UE_SAVED DISSOLVE_TYPE DissolveType = DISSOLVE_TYPE::TOP_2_BOTTOM;
    UE_SAVED uint32_t Randtime = 1800;
    UE_SAVED uint32_t Updowntime = 1000;
    UE_SAVED bool Hide = false;
    UE_SAVED bool Revert = false;
    UE_SAVED Color BlendColor;

protected:
    void Apply() override;
    void Undo() override;
};

class KSEntityFadeEvent : public KSTransientEvent {
public:
    UE_SAVED bool Fadein = false;
    UE_SAVED bool Restart = false;
    UE_SAVED bool Influencechild = false;

protected:
    void Apply() override;
    void Undo() override;

private:
    void Fade(bool fadeIn);
};

class KSEntityBlendTexEvent : public KSEventBase {
public:
    UE_SAVED bool enable = false;
    UE_SAVED float BlendTexValue = 0;
    UE_SAVED float BlendTexAlpha = 0;
    UE_SAVED float TransTime = 0;
    UE_SAVED std::string BlendTexPath;

    void FireEvent() override;
};

/// Plays one animation clip on the affected object.
class KSPlayAnimationEvent : public KSTransientEvent {
public:
    UE_SAVED std::string AnimPath;

    void PauseEvent() override;
    void ResumeEvent() override;

protected:
    void Apply() override;
    void Undo() override;

private:
    Handle<Animator> mAnim;
    AssetLease mController;
    AssetLease mClip;
};

} // namespace Morrow
