#pragma once

#include "host/object/Asset.h"

namespace Host {

/// The bones that an animator layer may move. A listed name stands for that bone and all below it, and the nearest
/// listed ancestor decides. A bone with none is moved only when `include` is empty.
class UE_SCRIPT BodyMask : public Asset {
public:
    UE_SAVED List<std::string> include;
    UE_SAVED List<std::string> exclude;

    /// Looks no higher than `root`, the animated object.
    bool Covers(const Transform& bone, const Transform& root) const;
};

} // namespace Host
