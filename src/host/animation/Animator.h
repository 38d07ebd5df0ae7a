#pragma once

#include "host/animation/AnimatorController.h"
#include "host/animation/PoseDriver.h"
#include "host/animation/StateBehaviour.h"

namespace Host {

class BodyMask;
class StateMachine;

/// What an animator keeps up while no camera sees its object. Clips move nothing but transforms, which hang points
/// and attachments need at all times, so both modes show the same.
enum class AnimatorCulling { Everything, TransformsOnly };

/// Runs a controller's layered state machine and poses its object's tree. A higher layer overrides the lower ones in
/// the channels that its clips move and its mask covers. Deactivating the object resets states and parameters.
///
/// States are named by text or by `Hash`; the layer -1 means the first one that has the state. Plays and fades take
/// effect at once, and show with the next pose. A state or parameter that does not exist is logged as a warning.
/// Without a controller every operation does nothing.
class UE_SCRIPT Animator : public PoseDriver {
public:
    UE_SAVED Ref<AnimatorController> controller;
    UE_SAVED float speed = 1;
    UE_SAVED AnimatorCulling culling = AnimatorCulling::Everything;

    Animator();
    ~Animator() override;

    static int Hash(const std::string& name);

    /// It has a controller to run and its object is active, whether or not it is enabled.
    UE_PROPERTY bool IsInitialized() const;
    UE_PROPERTY int LayerCount() const;
    /// -1 when there is no such layer.
    int GetLayerIndex(const std::string& name) const;
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);
    /// Replaces the mask that the controller gives the layer. Null brings that one back.
    void SetLayerMask(int layer, const Ref<BodyMask>& mask);

    bool HasState(int layer, int stateHash) const;
    /// Cuts to the state. Without a time, a state that is the current one already goes on from where it is.
    void Play(const std::string& state, int layer = -1);
    void Play(int stateHash, int layer = -1);
    void Play(const std::string& state, int layer, float normalizedTime);
    void Play(int stateHash, int layer, float normalizedTime);
    /// Cuts to `seconds` into the state's clip.
    void PlayAtSeconds(int stateHash, int layer, float seconds);
    /// Fades over `fadeSeconds` to a new run of the state, which may be the current one, `startSeconds` into its clip.
    void CrossFade(const std::string& state, float fadeSeconds, int layer = -1, float startSeconds = 0);
    void CrossFade(int stateHash, float fadeSeconds, int layer = -1, float startSeconds = 0);
    /// During a fade, the state that is fading in. All zero for a layer that does not exist.
    AnimatorStateInfo GetCurrentState(int layer);
    bool IsInTransition(int layer);

    bool GetBool(const std::string& name) { return GetFloat(name) != 0; }
    void SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1 : 0); }
    int GetInteger(const std::string& name);
    void SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    float GetFloat(const std::string& name);
    void SetFloat(const std::string& name, float value);
    void SetTrigger(const std::string& name) { SetBool(name, true); }
    void ResetTrigger(const std::string& name) { SetBool(name, false); }

    /// Moves on by `seconds`, which may be 0, and writes the pose now.
    void Update(float seconds);

protected:
    void Animate(float seconds) override { Update(seconds); }
    UE_NO_HOOK void Prefetch(int step) const override;

private:
    struct StatePlace {
        int layer;
        int state;
    };

    void OnDeactivated() override;
    /// Follows `controller`. Null when there is nothing to run.
    StateMachine* Machine();
    StateMachine* MachineWithLayer(int layer);
    std::optional<StatePlace> FindState(int stateHash, int layer, const std::string& nameForWarning);
    float* FindParameter(const std::string& name);
    void Continue(std::optional<StatePlace> place);
    void Cut(std::optional<StatePlace> place, float normalizedTime);
    void Fade(std::optional<StatePlace> place, float fadeSeconds, float startSeconds);
    /// Binds what the layer plays now, and, the first time since the rig was made or looked its objects up again,
    /// what every layer plays.
    void BindPlaying(int layer);
    void ReportChanges();

    /// Shared, since a state behaviour may replace the controller in the middle of a report.
    std::shared_ptr<StateMachine> mMachine;
};

} // namespace Host
