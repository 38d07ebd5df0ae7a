#pragma once

#include "host/object/Ref.h"

namespace Host {

class Camera;
class RenderTexture;

// A component gets these calls, while it is active and enabled, by also deriving from the interface.
// What they throw is logged.

/// For a component beside a renderer.
class WillRenderListener {
public:
    virtual ~WillRenderListener() = default;
    /// `camera` has found the object in view and has drawn nothing yet. It may render other cameras.
    virtual void OnWillRender(Camera& camera) = 0;
};

/// For a component beside a camera. Several filters run in the order of their components.
class ImageFilter {
public:
    virtual ~ImageFilter() = default;
    /// Must fill `destination`, usually with `Graphics::Blit`. Neither is null, and both are lent for the call only.
    virtual void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) = 0;
};

} // namespace Host
