#pragma once

#include "action/UEActionBase.h"

namespace RUDavado {

struct UEAnimationParam;

/// An item that plays one animation state of the model.
class UEActionAnimationData : public UEActionData {
public:
    UEActionAnimationData() : UEActionData(UEActionDataType::AnimationQueue) {}

    /// The key of the state. With 0 the item does nothing.
    uint32_t AnimPathNameHash = 0;
    /// The seconds that the clip plays.
    float AnimTime = 0;
    /// The action starts by itself, at its end, once its entity has loaded as an attachment.
    bool isOpenAtEnd = false;

    const std::string& Animation() const { return mAnimPathName; }
    void Animation(const std::string& name) { SetAnimName(name); }
    /// Also sets the hash. In the editor, the time and the loop flag are taken from the clip.
    void SetAnimName(const std::string& name);

    // For editing tools, and not stored

    /// The action's life follows the length of the clip.
    bool DynTime() const { return mDynTime; }
    void DynTime(bool follows);
    /// "True" or "False". Setting any other text throws.
    std::string IsLoop() const;
    void IsLoop(const std::string& text) { SetAnimLoop(text); }
    void SetAnimLoop(const std::string& text);
    /// In editor mode, and with a name.
    bool IsEdited() const;

    void OnResetClass() override;
    bool CloneData(const UEActionData& source) override;

protected:
    void TransferFields(KeyedTransfer& io) override;

private:
    std::string mAnimPathName;
    bool mDynTime = false;
    bool mIsLoop = false;
};

/// Asks the animator for the state once in each play, also when the play starts part-way. The animator does the
/// looping.
class UEAnimationAction : public UEActionBase {
public:
    void SetLocalTime(float localtime) override;
    bool OnResetSpeed(float speed) override;
    bool BeginAction() override;
    void OnStop() override;
    void LoopTrigger() override;
    void SetActionLocalTime(float time) override;
    bool HasMissing() override;

    /// Plays the state again on those of its layers that are idle, from where it would be by now.
    bool SynchronousMotion();
    /// In the editor, takes the item's time and loop flag from the clip again.
    void SetAnimName();

private:
    void PlayAnim();
    /// The item, when it names an animation and the entity is an actor.
    Ref<UEActionAnimationData> PlayableItem() const;
    UEAnimationParam MakeRequest(const UEActionAnimationData& item, float startPoint) const;
};

} // namespace RUDavado
