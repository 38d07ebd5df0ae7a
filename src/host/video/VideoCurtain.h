#pragma once

#include "host/object/Component.h"
#include "host/render/RenderHooks.h"

namespace Host {

class Texture;

/// Replaces the picture of the camera beside it. A `VideoPlayer` adds it, and removes it when it stops.
class VideoCurtain : public Component, public ImageFilter {
public:
    Ref<Texture> picture;

    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;
};

} // namespace Host
