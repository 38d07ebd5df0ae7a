#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class Animator;
}

namespace RUDavado {

/// The marker on the host player's target. It plays states of the animator on its own object, whose controller must
/// move on from "enter" to "loop". Main thread only.
class UE_SCRIPT UETargetArrow : public Behaviour {
public:
    // The states of the animator.
    UE_SAVED std::string None = "none";
    UE_SAVED std::string Enter = "enter";
    UE_SAVED std::string Loop = "loop";
    UE_SAVED std::string Loop_Red = "loop_red";
    UE_SAVED std::string Exit = "exit";
    UE_SAVED std::string SelectNone = "selectNone";

    /// Updates every enabled marker. The main frame calls it.
    static void UpdateUETargetArrow();
    void _Update();

    /// With 0, the marker goes to "none" unless it shows "selectNone".
    void SetCurTargetID(double id);
    double GetCurTargetID() const;
    /// While the host attacks a target, the loop is red.
    void SetHostAttackingFlag(bool flag);

    void PlayEnter();
    void PlaySelectNone();
    // These also forget the target.
    void PlayNone();
    void PlayExit();
    bool IsPlayNone() const;
    bool IsPlaySelectNone() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(const std::string& state) const;
    bool Shows(const std::string& state) const;

    static inline List<Handle<UETargetArrow>> msUETargetArrows;

    Handle<Animator> animator;
    bool isLoopState = false;
    double targetID = 0;
    bool ishostAttacking = false;
};

/// The flash on a target that has just been chosen. Its object starts out inactive. Main thread only.
class UE_SCRIPT UETargetSelectEffect : public Behaviour {
public:
    /// The animator's state.
    UE_SAVED std::string Enter = "enter_1";

    void PlayEnter();
    /// Also true while there is no running animator to ask.
    bool IsPlayingEnter() const;

protected:
    void Awake() override;

private:
    Handle<Animator> animator;
};

} // namespace RUDavado
