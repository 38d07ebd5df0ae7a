/*
 * Walks from the bone up to and including the root, and the first listed name decides; a name in
 * both lists counts as excluded.
 */
#include "host/animation/BodyMask.h"

#include "host/object/Transform.h"

namespace Host {

bool BodyMask::Covers(const Transform& bone, const Transform& root) const {
    for (const Transform* above = &bone; above && above != root.ParentPointer(); above = above->ParentPointer()) {
        if (exclude.Contains(above->Name()))
            return false;
        if (include.Contains(above->Name()))
            return true;
    }
    return include.empty();
}

} // namespace Host
