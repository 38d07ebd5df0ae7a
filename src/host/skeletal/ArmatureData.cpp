#include "host/skeletal/ArmatureData.h"

#include "host/asset/TextAsset.h"
#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/reflect/SavedJson.h"

#include <nlohmann/json.hpp>

namespace Host {
namespace {

/// By the file's instance id.
OrderedMap<int, Ref<ArmatureData>> gCache;

const FrameHook gClear(FramePhase::Shutdown, &ArmatureData::ClearCache);

} // namespace

Ref<ArmatureData> ArmatureData::From(const Ref<TextAsset>& file) {
    if (!file)
        return nullptr;
    if (const Ref<ArmatureData>* cached = gCache.Find(file->InstanceId()))
        return *cached;
    auto data = New<ArmatureData>();
    try {
        LoadSavedFields(*data, nlohmann::json::parse(file->Text()), {});
        data->Link();
    } catch (const std::exception& error) {
        Log::Error("The armature '" + file->Name() + "' cannot be read: " + error.what());
        data = nullptr;
    }
    return gCache[file->InstanceId()] = data;
}

void ArmatureData::ClearCache() {
    gCache.Clear();
}

void ArmatureData::Link() {
    const auto requireBone = [this](const std::string& name, const std::string& user) {
        if (!name.empty() && BoneIndex(name) < 0)
            throw Error("'" + user + "' needs a bone '" + name + "' before it");
    };
    for (const ArmatureBone& bone : bones) {
        requireBone(bone.parent, bone.name);
        if (bone.name.empty() || !mBoneIndices.TryAdd(bone.name, mBoneIndices.Count()))
            throw Error("the bone name '" + bone.name + "' is empty or used twice");
    }
    for (const ArmatureSlot& slot : slots)
        requireBone(slot.bone, slot.name);
    for (auto& [name, clip] : clips) {
        if (!(clip.duration > 0))
            throw Error("the clip '" + name + "' needs a duration above 0");
        for (const auto& [bone, keys] : clip.bones)
            requireBone(bone, name);
        for (auto* tracks : {&clip.bones, &clip.slots}) {
            for (auto& [target, keys] : *tracks)
                std::ranges::stable_sort(keys, {}, &ArmatureKey::time);
        }
    }
}

} // namespace Host
