/*
 * Imports an ".mp4" by decoding it once as a check, so that a file without pictures fails here and
 * not in playback.
 */
#include "host/video/VideoClip.h"

#include "host/asset/Importer.h"

namespace Host {

namespace {

const Importer kImporter({".mp4"}, [](AssetFile& source) -> AssetBuilder {
    // The contents are moved, not copied; both decoders and the clip share these bytes.
    const MediaFile file = {source.Path(), std::make_shared<const Bytes>(std::move(source.Contents()))};
    MediaDecoder decoder(file, MediaDecoder::Track::Pictures);
    if (!decoder.NextFrame())
        throw Error("the file holds no pictures");
    decoder.CheckRest();
    MediaDecoder(file, MediaDecoder::Track::Sound).CheckRest();
    const auto length = static_cast<float>(decoder.DurationSeconds());
    return [file, length](AssetLinker&) { return New<VideoClip>(file, length); };
});

} // namespace

void VideoClip::OnUnload() {
    mFile = {};
}

} // namespace Host
