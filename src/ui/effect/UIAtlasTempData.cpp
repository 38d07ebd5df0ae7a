/*
 * Keeps a copy of an atlas's sprite records and later writes their borders into another atlas,
 * matching sprites by name.
 */
#include "ui/effect/UIAtlasTempData.h"

#include <algorithm>

namespace UEDialog {

void UIAtlasTempData::CopyFromAtlas(const Handle<Atlas>& atlas) {
    if (atlas)
        spriteList = atlas->Sprites();
}

void UIAtlasTempData::CopyBorderToAtlas(const Handle<Atlas>& atlas) const {
    if (!atlas)
        return;
    // The borders are changed in this local list and reach the atlas through the write after the
    // loop.
    List<SpriteRecord> sprites = atlas->Sprites();
    for (const SpriteRecord& kept : spriteList) {
        const auto sprite = std::ranges::find(sprites, kept.name, &SpriteRecord::name);
        if (sprite == sprites.end())
            continue;
        sprite->borderLeft = kept.borderLeft;
        sprite->borderRight = kept.borderRight;
        sprite->borderTop = kept.borderTop;
        sprite->borderBottom = kept.borderBottom;
    }
    atlas->Sprites(sprites);
}

} // namespace UEDialog
