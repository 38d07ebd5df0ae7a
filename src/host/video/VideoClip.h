#pragma once

#include "host/audio/MediaDecoder.h"
#include "host/object/Asset.h"

namespace Host {

/// An ".mp4" file held in memory, for a `VideoPlayer`.
class UE_SCRIPT VideoClip : public Asset {
public:
    UE_HIDDEN VideoClip(MediaFile file, float length) : mFile(std::move(file)), mLength(length) {}

    /// In seconds.
    UE_PROPERTY float Length() const { return mLength; }
    UE_HIDDEN const MediaFile& File() const { return mFile; }

protected:
    void OnUnload() override;

private:
    MediaFile mFile;
    float mLength;
};

} // namespace Host
