// A frame of 300 animated actors, against one of 30.

#include "benchmarks/Ratio.h"
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "core/UEEntityPool.h"
#include "entity/UEActorEntity.h"
#include "host/asset/BuiltInStore.h"
#include "host/object/FrameLoop.h"
#include "host/object/Time.h"
#include "model/animation/UEAnimationParam.h"
#include "model/data/UEAnimationData.h"
#include "model/data/UEModelData.h"
#include "resource/UEResourceMan.h"

#include <unistd.h>

using namespace RUDavado;

namespace {

// Also the depth of the rig, since each bone is the child of the one before it.
constexpr int kBones = 40;
// The root's update takes this in milliseconds and the stepped clock takes it in seconds, so both
// move by the same step.
constexpr int kFrameMilliseconds = 33;
/// A pool keeps only so many entities of one path.
constexpr int kActorsPerFile = 30;

// The folders are joined by "&" here, while `TickActors` writes the same files under
// "Assets/Resources/Model".
std::string AssetName(const std::string& file) {
    return "Assets&Resources&Model&" + file;
}

/// A chain of bones, and a clip that turns every one of them.
void WriteRig(const std::filesystem::path& folder) {
    std::string bones;
    std::string tracks;
    std::string path;
    for (int bone = 0; bone < kBones; ++bone) {
        // The list of children stays open, so the next bone lands inside it.
        bones += fmt::format(R"({{"name": "Bone{}", "position": [0, 0.05, 0], "children": [)", bone);
        // The path grows with the depth: "Bone0", then "Bone0/Bone1", so each track names its bone
        // from the top of the chain.
        path += fmt::format("{}Bone{}", bone > 0 ? "/" : "", bone);
        tracks +=
            fmt::format(R"({}{{"path": "{}", "rotation": [[0, 0, 0, 0], [1, 0, 0, 5]]}})", bone > 0 ? "," : "", path);
    }
    // Closes the lists and objects left open above, one pair for each bone.
    for (int bone = 0; bone < kBones; ++bone)
        bones += "]}";
    std::ofstream(folder / "Rig.template")
        << R"({"components": [{"class": "Animator", "controller": "AnimatorRes/PlayerControl.controller"}], "children": [)"
        << bones << "]}";
    std::ofstream(folder / "sway.anim") << R"({"tracks": [)" << tracks << "]}";
}

// Saves one and the same model under the names "0.mod.bytes", "1.mod.bytes" and so on, so that the
// actors spread over several paths.
void WriteModels(const std::filesystem::path& folder, int files) {
    const auto data = New<UEModelData>();
    data->InitClass(nullptr);
    data->AddModelCompData(UEMODEL_TYPE::SKELETON)->Name(AssetName("Rig.template"));
    const auto animations = As<UEAnimationData>(data->AddModelCompData(UEMODEL_TYPE::ANIMATION));
    animations->CreateAnimationStateData()->AnimName(AssetName("sway.anim"));
    for (int file = 0; file < files; ++file)
        data->SaveModelByPath(folder / fmt::format("{}.mod.bytes", file));
}

void RunFrame() {
    RUDavadoRoot::Root()->Update(kFrameMilliseconds);
    FrameLoop::RunFrame();
    RUDavadoRoot::Root()->LateUpdate();
}

// `count` has to be a multiple of `kActorsPerFile`: 300 gives 10 files, but 40 would give one, and
// actor 30 would ask for "1.mod.bytes", which was not written.
void TickActors(benchmark::State& state, int count) {
    const auto app = std::filesystem::temp_directory_path() / fmt::format("davado-bench-{}", getpid());
    const auto folder = app / "Assets/Resources/Model";
    std::filesystem::create_directories(folder);
    WriteRig(folder);
    WriteModels(folder, count / kActorsPerFile);
    BuiltInStore::Mount(app);
    Time::UseSteppedClock(kFrameMilliseconds / 1000.0);
    RUDavadoRoot::InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES, LOG_TYPE::LOG_NO, false);
    RUDavadoRoot::ResMgr()->InitResourceMan();

    UEAnimationParam sway("sway");
    sway.ClipPathNameHash = RUDavadoUtil::GetStringHashCode("sway");
    sway.IsLoop = true;
    for (int i = 0; i < count; ++i) {
        // Actors 0 to 29 share file 0, and actor 299 takes file 9.
        UEEntityParam request(AssetName(fmt::format("{}.mod.bytes", i / kActorsPerFile)));
        request.LoadType = UEENTITY_LOAD_TYPE::NO_WAITING;
        // The actor is told to play its clip in the same expression that loads it, so the load
        // cannot be left for later frames.
        request.AsyncType = LOAD_ASYNC::SYNC;
        if (!RUDavadoRoot::EntityPool()->LoadActorEntity(request)->PlayActionAnimation(sway))
            state.SkipWithError("An actor does not animate.");
    }
    // After `SkipWithError` this loop runs no rounds, but the cleanup below still happens.
    for (auto _ : state)
        RunFrame();

    // The folder's name depends on the process alone, so a second run in this process would meet
    // whatever the first left behind.
    FrameLoop::Shutdown();
    Time::Reset();
    BuiltInStore::Unmount(app);
    std::filesystem::remove_all(app);
}

// Ten times the actors: a cost that grows in step with them gives a ratio of about 10, and less
// where a frame has fixed costs.
const Bench::Ratio ratio(
    "actor-growth", [](benchmark::State& state) { TickActors(state, 300); },
    [](benchmark::State& state) { TickActors(state, 30); });

} // namespace
