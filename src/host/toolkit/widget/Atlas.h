#pragma once

#include "host/math/Math.h"
#include "host/object/Basics.h"
#include "host/object/Component.h"

#include <unordered_map>

namespace Host {

class Material;
class Texture;

/// One picture of an atlas, in pixels from the texture's top left.
struct UE_SCRIPT UE_RECORD SpriteRecord {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// The edges that a nine-slice does not stretch.
    int borderLeft = 0;
    int borderRight = 0;
    int borderTop = 0;
    int borderBottom = 0;
    /// Empty margins that were trimmed off when the atlas was packed.
    int paddingLeft = 0;
    int paddingRight = 0;
    int paddingTop = 0;
    int paddingBottom = 0;
};

/// Named pictures in one texture. It sits on the root of a template, which must stay loaded while sprites use it.
/// Main thread only.
class UE_SCRIPT Atlas : public Component {
public:
    /// Optional: without one, sprites use the default shader.
    UE_PROPERTY const Ref<Material>& SpriteMaterial() const { return mMaterial; }
    UE_PROPERTY void SpriteMaterial(const Ref<Material>& material);
    /// The texture given to it, or else its material's.
    UE_PROPERTY Ref<Texture> MainTexture() const;
    UE_PROPERTY void MainTexture(const Ref<Texture>& texture);
    /// How many units one pixel of the texture covers.
    UE_PROPERTY float PixelSize() const { return mPixelSize > 0 ? mPixelSize : 1; }
    UE_PROPERTY const List<SpriteRecord>& Sprites() const { return mSprites; }
    UE_PROPERTY void Sprites(const List<SpriteRecord>& sprites);

    /// Null when there is none of that name. Good until the sprites are next set.
    UE_HIDDEN const SpriteRecord* FindSprite(const std::string& name) const;
    bool HasSprite(const std::string& name) const { return FindSprite(name) != nullptr; }

private:
    void RefreshUsers();

    UE_SAVED Ref<Material> mMaterial;
    UE_SAVED Ref<Texture> mTexture;
    UE_SAVED float mPixelSize = 1;
    UE_SAVED List<SpriteRecord> mSprites;
    mutable std::unordered_map<std::string, int> mIndices;
};

} // namespace Host
