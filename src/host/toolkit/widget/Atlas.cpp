/*
 * Keeps an atlas's material, texture and sprite records, and redraws the sprites that show them.
 * Each setter stores its value and then has `RefreshUsers` mark the live sprites on this atlas as
 * changed. Lookups by name go through an index.
 */
#include "host/toolkit/widget/Atlas.h"

#include "host/render/Material.h"
#include "host/render/Texture.h"
#include "host/toolkit/LiveList.h"
#include "host/toolkit/widget/AtlasSprite.h"

namespace Host {

void Atlas::SpriteMaterial(const Ref<Material>& material) {
    mMaterial = material;
    RefreshUsers();
}

Ref<Texture> Atlas::MainTexture() const {
    return mTexture || !mMaterial ? mTexture : mMaterial->MainTexture();
}

void Atlas::MainTexture(const Ref<Texture>& texture) {
    mTexture = texture;
    RefreshUsers();
}

void Atlas::Sprites(const List<SpriteRecord>& sprites) {
    mSprites = sprites;
    mIndices.clear();
    RefreshUsers();
}

const SpriteRecord* Atlas::FindSprite(const std::string& name) const {
    // Built by the first lookup after the records are set. Of two records with one name,
    // `try_emplace` keeps the first.
    if (mIndices.empty()) {
        for (int i = 0; i < mSprites.Count(); ++i)
            mIndices.try_emplace(mSprites[i].name, i);
    }
    const auto found = mIndices.find(name);
    return found == mIndices.end() ? nullptr : &mSprites[found->second];
}

void Atlas::RefreshUsers() {
    LiveList<LayoutRect>::Instance().ForEach([this](LayoutRect& rect) {
        auto* sprite = dynamic_cast<AtlasSprite*>(&rect);
        if (sprite && sprite->CurrentAtlas() == this)
            sprite->MarkAsChanged();
    });
}

} // namespace Host
