/*
 * Hands movie playback to the shared UEMovie object, either with a callback and a skip flag or
 * with a render texture, and returns the result it reports.
 */
#include "audio/video/UEMovie.h"
#include "client/RUDavadoUtil.h"
#include "host/render/RenderTexture.h"

namespace RUDavado {

bool RUDavadoUtil::PlayMovie(const std::string& videoname, const Delegate<void()>& playstate, bool isSkipCG) {
    return UEMovie::GetInstance()->BeginMovie(videoname, playstate, isSkipCG);
}

bool RUDavadoUtil::PlayTextureMovie(const std::string& videoname, const Ref<RenderTexture>& renderTexture) {
    return UEMovie::GetInstance()->PlayInitMovie(videoname, renderTexture);
}

} // namespace RUDavado
