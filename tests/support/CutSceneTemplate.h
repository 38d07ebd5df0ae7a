#pragma once

#include <string>

namespace Testing {

/// The text of a cut-scene template of `seconds` whose events, a JSON list of their objects, act on the child "Prop".
/// `otherChildren`, JSON objects each followed by a comma, stand beside "Prop", such as marks to move to.
inline std::string CutSceneTemplate(double seconds, const std::string& events, const std::string& otherChildren = "") {
    return R"({"components": [{"class": "KSSequencer", "duration": )" + std::to_string(seconds) +
           R"(}], "children": [{"name": "Prop"}, )" + otherChildren +
           R"({"name": "Container", "components": [{"class": "KSTimelineContainer", "affectedObject": "Prop"}],
                "children": [{"name": "Events", "components": [{"class": "KSTimelineEvent"}], "children": [)" +
           events + "]}]}]}";
}

} // namespace Testing
