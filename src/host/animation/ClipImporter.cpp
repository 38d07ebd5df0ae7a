// Reads ".anim" and ".mask" files. docs/content.md describes them.

#include "host/animation/AnimationClip.h"
#include "host/animation/BodyMask.h"
#include "host/asset/AssetPath.h"
#include "host/asset/Importer.h"
#include "host/asset/JsonFields.h"

namespace Host {

namespace {

// Smooth has no counterpart among the track interpolations: it is turned into cubic keys with
// computed slopes.
enum class Easing { Linear, Step, Smooth };

/// Gives each key the slope between its neighbours, and the first and last none.
void AddSlopes(PoseTrack& track) {
    // Built in a separate list, because the slopes are read from neighbours in the layout of one
    // value for each key.
    List<Vector4> values;
    for (int key = 0; key < track.times.Count(); ++key) {
        Vector4 slope;
        // With keys at 0, 1 and 3 seconds and x of 0, 2 and 6, the middle slope is 6 / 3 = 2.
        // Neighbours at the same time would divide by zero, so that key stays flat.
        if (key > 0 && key + 1 < track.times.Count() && track.times[key + 1] > track.times[key - 1])
            slope = (track.values[key + 1] - track.values[key - 1]) / (track.times[key + 1] - track.times[key - 1]);
        // The same slope on both sides lets the curve pass through the key without a kink.
        values.AddRange({slope, track.values[key], slope});
    }
    track.values = std::move(values);
    track.interpolation = KeyInterpolation::Cubic;
}

PoseTrack ReadTrack(const JsonFields& fields, const char* name, PoseChannel channel) {
    PoseTrack track;
    track.path = fields.Get<std::string>("path", "");
    track.channel = channel;
    // Files give rotations as three Euler angles in degrees, which are interpolated as numbers:
    // keys of 0 and 720 make two full turns.
    track.euler = channel == PoseChannel::Rotation;
    for (const std::vector<float>& key : fields.Required<std::vector<std::vector<float>>>(name)) {
        // The size is checked before the key is indexed.
        if (key.size() != 4)
            fields.Fail(name, "a key is [seconds, x, y, z]");
        track.times.Add(key[0]);
        track.values.Add({key[1], key[2], key[3], 0});
    }
    const auto easing = fields.Choice<Easing>(
        "interpolation", {{"linear", Easing::Linear}, {"step", Easing::Step}, {"smooth", Easing::Smooth}});
    if (easing == Easing::Step)
        track.interpolation = KeyInterpolation::Step;
    else if (easing == Easing::Smooth)
        AddSlopes(track);
    return track;
}

// One entry may move several channels. Each becomes a track of its own, with the entry's path and
// interpolation in common, so an entry yields at most three tracks.
List<PoseTrack> ReadTracks(const nlohmann::json& entries) {
    constexpr std::pair<const char*, PoseChannel> kChannels[] = {
        {"position", PoseChannel::Position}, {"rotation", PoseChannel::Rotation}, {"scale", PoseChannel::Scale}};
    List<PoseTrack> tracks;
    for (size_t index = 0; index < entries.size(); ++index) {
        const JsonFields fields(entries[index], fmt::format("track {}", index + 1),
                                {"path", "position", "rotation", "scale", "interpolation"});
        for (const auto& [name, channel] : kChannels) {
            if (fields.Has(name))
                tracks.Add(ReadTrack(fields, name, channel));
        }
    }
    return tracks;
}

// Works in two stages: everything that needs only this file is parsed and checked here, and the
// returned builder later fetches the other clip, if one is named.
AssetBuilder DecodeClip(AssetFile& file) {
    const nlohmann::json document = file.ParseJson();
    const JsonFields fields(document, "", {"from", "tracks", "wrap", "length"});
    const auto from = fields.Get<std::string>("from", "");
    if (!from.empty() && fields.Has("tracks"))
        fields.Fail("tracks", "a clip that is taken \"from\" another has no tracks of its own");
    const auto wrap = fields.Choice<WrapMode>("wrap", {{"once", WrapMode::Once},
                                                       {"loop", WrapMode::Loop},
                                                       {"pingPong", WrapMode::PingPong},
                                                       {"hold", WrapMode::Hold}});
    // Stays empty when the field is absent, so that a written length of 0 is not mistaken for
    // none.
    const auto length = fields.Has("length") ? std::optional(fields.Required<float>("length")) : std::nullopt;
    const auto keyed = New<AnimationClip>(ReadTracks(fields.Items("tracks")));

    // Captures by value, because the document and its fields are gone by the time the builder
    // runs.
    return [=](AssetLinker& linker) -> Ref<Asset> {
        // Another file's clip is copied, since the lines below would otherwise rename and change
        // it for all its users. The copy shares the keys, so it costs little.
        const Ref<AnimationClip> clip = from.empty() ? keyed : linker.Require<AnimationClip>(from)->Copy();
        clip->Name(std::string(AssetPath::Stem(linker.Path())));
        // The wrap mode is set in either case, so a clip taken from another does not inherit that
        // one's; the length is inherited unless this file gives its own.
        clip->Wrap(wrap);
        clip->Length(length.value_or(clip->Length()));
        return clip;
    };
}

AssetBuilder DecodeMask(AssetFile& file) {
    return Importer::DecodeFields(file, TypeOf<BodyMask>());
}

const Importer kClipImporter({AssetExtension::kClip}, DecodeClip);
const Importer kMaskImporter({AssetExtension::kBodyMask}, DecodeMask);

} // namespace

} // namespace Host
