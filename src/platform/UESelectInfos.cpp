/*
 * Numbers a build target: platform 2 with version 1 gives 2 + 700 + 1 = 703.
 */
#include "platform/UESelectInfos.h"

namespace UEPlatform {

int UESelectInfos::GetGameId() const {
    constexpr int kIdsPerVersion = 700;
    return PlatformIndex + VersionIndex * kIdsPerVersion + 1;
}

} // namespace UEPlatform
