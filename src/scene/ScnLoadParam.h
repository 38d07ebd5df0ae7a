#pragma once

#include "core/Prelude.h"
#include "resource/UEResourceDef.h"

namespace RUDavado {

enum class SCENE_LOAD_STATE : int32_t {
    LOADING_BEGIN,
    /// On a low-memory device an empty level comes first, so that two maps are never in memory together.
    LOADING_TRANSITION,
    LOADING_TRANSITION_LOADED,
    LOADING_SCENE,
    /// The level is set up; files may still be missing.
    LOADING_SCENE_LOADED,
    /// Never entered.
    LOADING_SCENE_WAITINGFORGC,
    LOADING_FINISHED,
};

/// The parts of a map, as bit numbers.
enum class SceneLoadFlag : int32_t {
    TLF_SCENE,
    TLF_HEIGHTMAP,
    TLF_CONVEX,
    TLF_NAVMESH,
    TLF_BEZIER,
    TLF_REGION,
    TLF_DYNOBJ,
    TLF_AREA,
    TLF_CREATURE,
    TLF_MAX,
};

/// The request for a map. A value.
struct UE_SCRIPT ScnLoadParam {
    /// The level's asset name without its extension. Its last element is the map's name.
    std::string Path;
    uint32_t DataSet = 0;
    SCENE_LOAD_STATE LoadingState = SCENE_LOAD_STATE::LOADING_BEGIN;
    /// For the scripts.
    List<std::string> LstCache;
    bool SkipGC = false;
    /// For the five data files. The other three are always read at once.
    LOAD_ASYNC LoadAsync = LOAD_ASYNC::ASYNC;
    /// For the scripts.
    float BeginTime = 0;

    ScnLoadParam() = default;
    explicit ScnLoadParam(const std::string& path) : Path(path) {}
};

} // namespace RUDavado
