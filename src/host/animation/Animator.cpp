/*
 * Connects the script-facing calls to a state machine that is made on demand from the controller's
 * graph. Calls that change or read playback first fetch the machine, which also makes it follow a
 * replaced controller. Plays and fades then resolve a state to a layer and index, enter it and
 * bind its clips. Each update advances the machine, writes the pose through the rig and only then
 * tells the state behaviours what was entered and left.
 */
#include "host/animation/Animator.h"

#include "host/animation/StateMachine.h"
#include "host/object/LargePages.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"

#include <zlib.h>

namespace Host {

namespace {

/// Asks for every line of the first `bytes` of `object`, which may be null.
void PrefetchObject(const void* object, size_t bytes) {
    // Starts at the line that holds the first byte: 64 bytes at address 100 touch the lines at 64
    // and 128. A null object ends the loop at once.
    constexpr uintptr_t kLine = 64;
    const auto begin = reinterpret_cast<uintptr_t>(object);
    for (uintptr_t line = begin & ~(kLine - 1); object && line < begin + bytes; line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

} // namespace

bool AnimatorStateInfo::IsName(const std::string& name) const {
    return nameHash == Animator::Hash(name);
}

Animator::Animator() = default;
Animator::~Animator() = default;

// The CRC-32 of the name's bytes, kept as a signed number, so a hash may be negative. States and
// parameters are both looked up by it.
int Animator::Hash(const std::string& name) {
    return static_cast<int>(crc32_z(0, reinterpret_cast<const Bytef*>(name.data()), name.size()));
}

// Asks the controller and not the machine, so it can be true before anything has made one.
bool Animator::IsInitialized() const {
    return OwnObject().ActiveInHierarchy() && controller && controller->Graph();
}

int Animator::LayerCount() const {
    const auto graph = controller ? controller->Graph() : nullptr;
    return graph ? graph->layers.Count() : 0;
}

int Animator::GetLayerIndex(const std::string& name) const {
    for (int layer = 0; layer < LayerCount(); ++layer) {
        if (controller->Graph()->layers[layer].name == name)
            return layer;
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) {
    StateMachine* machine = MachineWithLayer(layer);
    return machine ? machine->LayerWeight(layer) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The comparison is false for NaN, which therefore becomes 0 like any negative weight; 1.5
    // becomes 1.
    if (StateMachine* machine = MachineWithLayer(layer))
        machine->LayerWeight(layer) = weight > 0 ? std::min(weight, 1.0f) : 0;
}

void Animator::SetLayerMask(int layer, const Ref<BodyMask>& mask) {
    if (StateMachine* machine = MachineWithLayer(layer))
        machine->LayerMask(layer) = mask;
}

// Here -1 is not a search through the layers: it gives false, as does any layer out of range, and
// nothing is logged.
bool Animator::HasState(int layer, int stateHash) const {
    return layer >= 0 && layer < LayerCount() &&
           controller->Graph()->layers[layer].FindState(stateHash) != StateGraph::kNone;
}

void Animator::Play(const std::string& state, int layer) {
    Continue(FindState(Hash(state), layer, state));
}

void Animator::Play(int stateHash, int layer) {
    Continue(FindState(stateHash, layer, ""));
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    Cut(FindState(Hash(state), layer, state), normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    Cut(FindState(stateHash, layer, ""), normalizedTime);
}

void Animator::PlayAtSeconds(int stateHash, int layer, float seconds) {
    // A fade of no length, since `Cut` takes normalized time and only `Fade` converts from
    // seconds.
    Fade(FindState(stateHash, layer, ""), 0, seconds);
}

void Animator::CrossFade(const std::string& state, float fadeSeconds, int layer, float startSeconds) {
    Fade(FindState(Hash(state), layer, state), fadeSeconds, startSeconds);
}

void Animator::CrossFade(int stateHash, float fadeSeconds, int layer, float startSeconds) {
    Fade(FindState(stateHash, layer, ""), fadeSeconds, startSeconds);
}

AnimatorStateInfo Animator::GetCurrentState(int layer) {
    StateMachine* machine = MachineWithLayer(layer);
    return machine ? machine->CurrentState(layer) : AnimatorStateInfo();
}

bool Animator::IsInTransition(int layer) {
    const StateMachine* machine = MachineWithLayer(layer);
    return machine && machine->IsFading(layer);
}

int Animator::GetInteger(const std::string& name) {
    // Booleans, integers and triggers all live in float parameters, so integers are exact only up
    // to 16777216 either way.
    return Math::ToInt(GetFloat(name));
}

float Animator::GetFloat(const std::string& name) {
    const float* parameter = FindParameter(name);
    return parameter ? *parameter : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (float* parameter = FindParameter(name))
        *parameter = value;
}

void Animator::Update(float seconds) {
    StateMachine* machine = Machine();
    if (!machine)
        return;
    // A product that is not finite counts as 0: the pose is still written, but time stands still.
    machine->Advance(std::isfinite(seconds * speed) ? seconds * speed : 0);
    machine->Pose(OwnRig());
    // Comes last because a behaviour may replace the controller or deactivate the object, after
    // which `machine` may be gone.
    ReportChanges();
}

void Animator::Prefetch(int step) const {
    PoseDriver::Prefetch(step);
    // Each step reads only what an earlier one has asked for: step 2 looks into the machine whose
    // lines step 1 requested, so the order of steps matters.
    if (step == 1) {
        // Without reading the controller: whether it is destroyed lies in the lines that this asks for.
        PrefetchObject(mMachine.get(), sizeof(StateMachine));
        // A frame reads a controller's own fields and an override's base, not its clips.
        PrefetchObject(controller.GetStored(), sizeof(AnimatorController) + sizeof(Ref<AnimatorController>));
    } else if (step == 2 && mMachine) {
        mMachine->PrefetchLayers();
    } else if (step == 3 && mMachine) {
        mMachine->PrefetchRuns();
    }
}

void Animator::OnDeactivated() {
    // Dropping the machine is what resets states and parameters; the next call that needs one
    // builds it afresh.
    mMachine = nullptr;
}

StateMachine* Animator::Machine() {
    const auto graph = controller ? controller->Graph() : nullptr;
    if (!graph) {
        mMachine = nullptr;
    } else if (mMachine && mMachine->Graph() == graph) {
        // The same graph behind another controller, such as a different override of one base,
        // keeps the running machine with its states and parameters; only the source of the clips
        // changes.
        mMachine->UseController(controller);
    } else {
        // On large pages, beside the other objects that each frame reads of many animators.
        mMachine = std::allocate_shared<StateMachine>(LargePageAllocator<StateMachine>(), controller);
        Rebind();
    }
    return mMachine.get();
}

StateMachine* Animator::MachineWithLayer(int layer) {
    StateMachine* machine = Machine();
    return machine && machine->Graph()->layers.HasIndex(layer) ? machine : nullptr;
}

std::optional<Animator::StatePlace> Animator::FindState(int stateHash, int layer, const std::string& nameForWarning) {
    const StateMachine* machine = Machine();
    if (!machine)
        return std::nullopt;
    const List<StateGraph::Layer>& layers = machine->Graph()->layers;
    for (int index = 0; index < layers.Count(); ++index) {
        // With -1 every layer is tried from the bottom up, so a state found on layers 1 and 2
        // resolves to layer 1.
        const int state = layer == index || layer == -1 ? layers[index].FindState(stateHash) : StateGraph::kNone;
        if (state != StateGraph::kNone)
            return StatePlace{index, state};
    }
    Log::Warning(fmt::format("The animator of '{}' has no state '{}' on layer {}", Name(),
                             nameForWarning.empty() ? std::to_string(stateHash) : nameForWarning, layer));
    return std::nullopt;
}

float* Animator::FindParameter(const std::string& name) {
    StateMachine* machine = Machine();
    float* parameter = machine ? machine->FindParameter(Hash(name)) : nullptr;
    // Having no machine is not worth a warning, since without a controller every operation quietly
    // does nothing.
    if (machine && !parameter)
        Log::Warning(fmt::format("The animator of '{}' has no parameter '{}'", Name(), name));
    return parameter;
}

void Animator::Continue(std::optional<StatePlace> place) {
    if (!place)
        return;
    // A place comes only from `FindState`, which has just fetched the machine, so `mMachine` is
    // not null here or in `Cut` and `Fade`.
    const int stateHash = mMachine->Graph()->layers[place->layer].states[place->state].nameHash;
    // During a fade the current state is the one fading in, so asking for it again, even every
    // frame, does not cut the fade short.
    if (mMachine->CurrentState(place->layer).nameHash != stateHash)
        Cut(place, 0);
}

void Animator::Cut(std::optional<StatePlace> place, float normalizedTime) {
    if (!place)
        return;
    mMachine->Enter(place->layer, place->state, 0, normalizedTime);
    BindPlaying(place->layer);
}

void Animator::Fade(std::optional<StatePlace> place, float fadeSeconds, float startSeconds) {
    if (!place)
        return;
    const float length = mMachine->StateLength(place->layer, place->state);
    // The machine takes normalized time: 0.5 seconds into a state of 2 seconds is 0.25.
    mMachine->Enter(place->layer, place->state, fadeSeconds, startSeconds / length);
    BindPlaying(place->layer);
}

void Animator::BindPlaying(int layer) {
    // Bound at their first mix instead, the clips of a crowd that appears together would bind in one frame, each
    // tree read again from memory; now what made it may still lie in the caches.
    const bool every = !TreeRead();
    const int count = mMachine->Graph()->layers.Count();
    // On a tree not yet read, a play on layer 1 of 3 binds layers 0, 1 and 2; the next one binds
    // layer 1 alone.
    for (int index = every ? 0 : layer; index < (every ? count : layer + 1); ++index)
        mMachine->Bind(index, OwnRig());
    NoteTreeRead();
}

void Animator::ReportChanges() {
    if (mMachine->changes.empty())
        return;
    // Keeps the graph and its states alive for the loop, even if a behaviour makes the animator
    // drop this machine.
    const std::shared_ptr<StateMachine> machine = mMachine;
    const Handle<Animator> self = this;
    // The list is emptied before any behaviour runs, so changes that a behaviour causes wait for a
    // later report instead of altering the list being walked.
    for (const StateMachine::Change& change : std::exchange(machine->changes, {})) {
        const StateGraph::State& state = machine->Graph()->layers[change.layer].states[change.state];
        const auto notification = change.entered ? &StateBehaviour::OnStateEnter : &StateBehaviour::OnStateExit;
        // The handle is tested before each call because the previous behaviour may have destroyed
        // the animator.
        for (const Ref<StateBehaviour>& behaviour : state.behaviours) {
            if (self)
                Log::Guard("State behaviour", [&] { (*behaviour.*notification)(self, change.info, change.layer); });
        }
    }
}

} // namespace Host
