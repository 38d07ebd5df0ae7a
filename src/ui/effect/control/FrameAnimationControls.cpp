/*
 * Carries sprite names to and from the animation; storing them doesn't call `Reset`.
 */
#include "ui/effect/control/FrameAnimationControls.h"

namespace UEDialog {

std::optional<List<std::string>> UEDlgChangeSpriteAnim::animSpriteNames() const {
    return mChangeSpriteAnim() ? std::optional(mChangeSpriteAnim()->_animSpriteNames) : std::nullopt;
}

// Null is stored as an empty list, so it reads back as empty, not null.
void UEDlgChangeSpriteAnim::animSpriteNames(const std::optional<List<std::string>>& names) {
    if (mChangeSpriteAnim())
        mChangeSpriteAnim()->_animSpriteNames = names.value_or(List<std::string>());
}

void UEDlgChangeSpriteAnim::Reset() {
    if (mChangeSpriteAnim())
        mChangeSpriteAnim()->Reset();
}

} // namespace UEDialog
