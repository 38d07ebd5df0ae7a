// Reads ".controller" files. docs/content.md describes them.

#include "host/animation/Animator.h"
#include "host/animation/StateGraph.h"
#include "host/asset/AssetPath.h"
#include "host/asset/Importer.h"
#include "host/asset/JsonFields.h"

namespace Host {

namespace {

using nlohmann::json;

// Builds one graph from one document. Names in the file become indices as they are read, so
// whatever a name refers to must already be in the graph or layer. A reader serves for a single
// Read, which moves its graph out.
class ControllerReader {
public:
    explicit ControllerReader(AssetLinker& linker) : mLinker(linker) {}

    std::shared_ptr<const StateGraph> Read(const json& document) {
        const JsonFields fields(document, "", {"parameters", "layers"});
        // Parameters come before layers, because states and conditions look up their indices in
        // mGraph.
        for (const auto& [name, initial] : fields.Members("parameters").items())
            mGraph.parameters.Add(ReadParameter(fields, name, initial));
        for (const json& layer : fields.Items("layers"))
            mGraph.layers.Add(ReadLayer(layer));
        if (mGraph.layers.empty())
            fields.Fail("layers", "there must be at least one");
        return std::make_shared<const StateGraph>(std::move(mGraph));
    }

private:
    static StateGraph::Parameter ReadParameter(const JsonFields& fields, const std::string& name, const json& initial) {
        // The comparison holds only for that exact string; any other string is refused below. A
        // trigger keeps the default initial value.
        StateGraph::Parameter parameter{.nameHash = Animator::Hash(name), .trigger = initial == "trigger"};
        // Booleans are stored as numbers, true as 1 and false as 0, which is what lets "Stop" and
        // "!Stop" be tested against 0.
        if (initial.is_boolean())
            parameter.initial = initial.get<bool>() ? 1 : 0;
        else if (initial.is_number())
            parameter.initial = initial.get<float>();
        else if (!parameter.trigger)
            fields.Fail("parameters", fmt::format("\"{}\" must be true, false, a number or \"trigger\"", name));
        return parameter;
    }

    StateGraph::Layer ReadLayer(const json& entry) {
        // The layer is added only after it is read, so the count is its own index: the first is
        // "layer 0". This also serves as its name if the file gives none.
        const std::string what = fmt::format("layer {}", mGraph.layers.Count());
        const JsonFields fields(entry, what, {"name", "weight", "mask", "states", "transitions"});
        StateGraph::Layer layer;
        layer.name = fields.Get("name", what);
        // Weights outside the range are accepted and limited: 1.5 becomes 1 and -1 becomes 0.
        layer.weight = std::clamp(fields.Get("weight", 1.0f), 0.0f, 1.0f);
        if (fields.Has("mask"))
            layer.mask = mLinker.Resolve<BodyMask>(fields.Required<std::string>("mask"), what);

        // Transitions may lead to states further down, so all names come first.
        List<JsonFields> states;
        for (const json& state : fields.Items("states")) {
            states.push_back(JsonFields(state, fmt::format("{}, state {}", what, JsonFields::NameOf(state)),
                                        {"name", "clip", "placeholder", "speed", "speedParameter", "onceParameter",
                                         "transitions", "behaviours"}));
            const int nameHash = Animator::Hash(states.back().Required<std::string>("name"));
            // States are told apart by the hash alone, so two names with the same hash are refused
            // as well.
            if (layer.FindState(nameHash) != StateGraph::kNone)
                states.back().Fail("name", "another state of the layer has it");
            // Only the hash is known so far. The entry holds the state's place, so that its index
            // here equals its index in `states`.
            layer.states.Add({.nameHash = nameHash});
        }
        if (states.empty())
            fields.Fail("states", "there must be at least one");
        // The second pass fills in the states. It adds none, so the reference to the state stays
        // good while the same layer is searched for targets.
        for (int index = 0; index < states.Count(); ++index)
            ReadState(states[index], layer, layer.states[index]);
        layer.transitions = ReadTransitions(fields, layer);
        return layer;
    }

    // Fills in a state that is already in the layer; every state's hash must be there before this
    // is called.
    void ReadState(const JsonFields& fields, const StateGraph::Layer& layer, StateGraph::State& state) {
        if (fields.Has("clip")) {
            // A "clip" wins when both fields are present, and the "placeholder" is then not read.
            state.clip = mLinker.Resolve<AnimationClip>(fields.Required<std::string>("clip"), fields.What());
        } else if (fields.Has("placeholder")) {
            // A new clip that is given nothing but its name.
            state.clip = New<AnimationClip>();
            state.clip->Name(fields.Required<std::string>("placeholder"));
        }
        state.speed = fields.Get("speed", 1.0f);
        state.speedParameter = OptionalParameter(fields, "speedParameter");
        state.onceParameter = OptionalParameter(fields, "onceParameter");
        state.transitions = ReadTransitions(fields, layer);
        for (const json& behaviour : fields.Items("behaviours"))
            state.behaviours.Add(As<StateBehaviour>(mLinker.LoadObject(behaviour, TypeOf<StateBehaviour>())));
    }

    // Serves both a state's own transitions and those of the whole layer; `owner` says whose they
    // are. Targets are found only within `layer`.
    List<StateGraph::Transition> ReadTransitions(const JsonFields& owner, const StateGraph::Layer& layer) const {
        List<StateGraph::Transition> transitions;
        for (const json& entry : owner.Items("transitions")) {
            const JsonFields fields(entry, owner.What() + ", a transition", {"to", "if", "after", "fade"});
            StateGraph::Transition& transition = transitions.emplace_back();
            const auto target = fields.Required<std::string>("to");
            transition.target = layer.FindState(Animator::Hash(target));
            if (transition.target == StateGraph::kNone)
                fields.Fail("to", fmt::format("the layer has no state \"{}\"", target));
            for (const std::string& condition : fields.OneOrMore("if"))
                transition.conditions.Add(ReadCondition(fields, condition));
            // A transition without conditions gets an "after" of 1 unless the file sets one. With
            // "if" alone the field keeps its default, and with both, both are stored.
            if (fields.Has("after") || transition.conditions.empty())
                transition.after = fields.Get("after", 1.0f);
            transition.fadeSeconds = fields.Get("fade", 0.0f);
        }
        return transitions;
    }

    /// "Stop", "!Stop" or "Speed > 0.5".
    StateGraph::Condition ReadCondition(const JsonFields& fields, const std::string& text) const {
        using Comparison = StateGraph::Comparison;
        // Only these four signs are known, so "Speed >= 1" is refused.
        static const std::map<std::string, Comparison> kComparisons = {{"==", Comparison::Equal},
                                                                       {"!=", Comparison::NotEqual},
                                                                       {"<", Comparison::Less},
                                                                       {">", Comparison::Greater}};

        // Words are split at white space alone. "Speed>0.5" is therefore one word, taken for the
        // name of a parameter, and fails unless there is one called that.
        std::istringstream words(text);
        // Keeps the point as the decimal sign, whatever the program's global locale is.
        words.imbue(std::locale::classic());
        std::string name;
        std::string sign;
        words >> name >> sign;
        // The mark must touch the name: "! Stop" gives the name "!" and the sign "Stop", which is
        // refused below.
        if (sign.empty() && name.starts_with('!'))
            return {Parameter(fields, "if", name.substr(1)), Comparison::Equal, 0};
        // A bare name holds for any value other than 0, negative ones included.
        if (sign.empty())
            return {Parameter(fields, "if", name), Comparison::NotEqual, 0};
        float value = 0;
        // Reading the number must reach the end of the text. "Speed > 0.5" does; "Speed > 0.5 x"
        // stops at the space and is refused, as is a lone space after the number.
        if (!kComparisons.contains(sign) || !(words >> value) || !words.eof())
            fields.Fail("if", fmt::format("\"{}\" is not of the form \"Name\", \"!Name\" or \"Name > 1\"", text));
        return {Parameter(fields, "if", name), kComparisons.at(sign), value};
    }

    // Gives the index within the graph's parameters, looked up by hash. An unknown name is
    // reported against `field`, so the message points to where it was used.
    int Parameter(const JsonFields& fields, const char* field, const std::string& name) const {
        const int index = mGraph.FindParameter(Animator::Hash(name));
        if (index == StateGraph::kNone)
            fields.Fail(field, fmt::format("there is no parameter \"{}\"", name));
        return index;
    }

    // A missing field gives kNone, while a field that names an unknown parameter is an error.
    int OptionalParameter(const JsonFields& fields, const char* field) const {
        return fields.Has(field) ? Parameter(fields, field, fields.Required<std::string>(field)) : StateGraph::kNone;
    }

    AssetLinker& mLinker;
    StateGraph mGraph;
};

AssetBuilder DecodeController(AssetFile& file) {
    // The file is parsed at once and the builder keeps the document, so building needs only the
    // linker. Each call makes its own reader, since Read empties the reader's graph.
    return [document = file.ParseJson()](AssetLinker& linker) {
        return New<AnimatorController>(ControllerReader(linker).Read(document));
    };
}

const Importer kControllerImporter({AssetExtension::kController}, DecodeController);

} // namespace

} // namespace Host
