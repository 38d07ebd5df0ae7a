/*
 * Blits `picture` in place of the camera's image, or passes that image on while there is none.
 */
#include "host/video/VideoCurtain.h"

#include "host/render/Graphics.h"
#include "host/render/RenderTexture.h"

namespace Host {

void VideoCurtain::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    Graphics::Blit(picture ? picture : Ref<Texture>(source), destination);
}

} // namespace Host
