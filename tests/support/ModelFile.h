#pragma once

#include "model/ModelTypes.h"

#include <string>
#include <vector>

namespace Testing {

/// Lays the bytes of a model data file by hand, in any version, without the engine's writer. Texts are ASCII.
struct ModelFile {
    struct Skin {
        std::string type;
        std::string path;
    };
    struct Attachment {
        std::string hanger;
        std::string path;
        std::string parentPoint = "HH_RightHandWeapon";
        std::string childPoint = "CC_Weapon";
    };
    struct Entry {
        RUDavado::UEAnimatorLayer layer;
        float fadeSeconds = 0.2f;
        RUDavado::UEActionMixType half = RUDavado::UEActionMixType::None;
        float weight = 1;
    };
    struct State {
        std::string name;
        std::string path;
        /// Two make it a split state.
        std::vector<Entry> entries;
    };

    uint32_t version = 34;
    float scale = 1;
    std::vector<std::string> skeletons;
    std::vector<Skin> skins;
    std::vector<Attachment> attachments;
    /// Without any there is no animation record.
    std::vector<State> states;
    std::vector<std::string> nodes;
    std::vector<std::string> convexes;
    float radius = 0.5f;
    float halfHeight = 1;
    /// Above 0, the render bounds are overridden by a cube of this half size.
    float renderHalfSize = 0;
    /// The action count and the action records, as they are stored.
    std::string actions = std::string(4, '\0');

    std::string Bytes() const;
};

} // namespace Testing
