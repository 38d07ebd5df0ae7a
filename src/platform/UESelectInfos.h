#pragma once

#include "core/Prelude.h"
#include "host/object/List.h"

#include <string>

namespace UEPlatform {

/// The choice of a build target, for tools.
class UESelectInfos {
public:
    int PlatformIndex = 0;
    List<std::string> Platforms = {"PC", "ANDROID", "IOS"};
    int VersionIndex = 0;
    /// The trunk and the branch.
    List<std::string> Versions = {"主干", "分支"};

    /// The `GAME_ID` that the choice stands for.
    int GetGameId() const;
};

} // namespace UEPlatform
