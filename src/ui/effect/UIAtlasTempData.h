#pragma once

#include "core/Prelude.h"
#include "host/toolkit/widget/Atlas.h"

namespace UEDialog {

/// Carries the nine-slice borders of an atlas's sprites over to a rebuilt atlas. Main thread only.
class UE_SCRIPT UIAtlasTempData : public Component {
public:
    UE_SAVED List<SpriteRecord> spriteList;

    void CopyFromAtlas(const Handle<Atlas>& atlas);
    /// Only for the sprites that both have.
    void CopyBorderToAtlas(const Handle<Atlas>& atlas) const;
};

} // namespace UEDialog
