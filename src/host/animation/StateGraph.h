#pragma once

#include "host/animation/AnimationClip.h"
#include "host/animation/BodyMask.h"
#include "host/animation/StateBehaviour.h"

namespace Host {

/// The layers, states and parameters of a controller file. It never changes once it is built, and its indices are
/// all in range.
struct StateGraph {
    static constexpr int kNone = -1;

    /// Every kind of parameter is kept as a number; false is 0.
    struct Parameter {
        int nameHash = 0;
        float initial = 0;
        /// Cleared by the transition that it lets pass.
        bool trigger = false;
    };

    enum class Comparison { Equal, NotEqual, Less, Greater };

    struct Condition {
        int parameter = 0;
        Comparison comparison = Comparison::NotEqual;
        float value = 0;
    };

    struct Transition {
        int target = 0;
        List<Condition> conditions;
        /// The normalised time that the state must have reached.
        std::optional<float> after;
        float fadeSeconds = 0;
    };

    struct State {
        int nameHash = 0;
        /// Null for a state that moves nothing.
        Ref<AnimationClip> clip;
        float speed = 1;
        int speedParameter = kNone;
        /// When there is one, it decides instead of the clip whether the state plays once or loops.
        int onceParameter = kNone;
        List<Transition> transitions;
        List<Ref<StateBehaviour>> behaviours;
    };

    struct Layer {
        std::string name;
        float weight = 1;
        Ref<BodyMask> mask;
        /// At least one; the layer starts in the first.
        List<State> states;
        /// These lead from every state but their target, and are tried before a state's own.
        List<Transition> transitions;

        int FindState(int nameHash) const;
    };

    int FindParameter(int nameHash) const;

    List<Parameter> parameters;
    List<Layer> layers;
};

} // namespace Host
