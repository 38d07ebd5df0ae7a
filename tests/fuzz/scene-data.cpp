// Reads arbitrary bytes as each of a map's five data files, and asks about what was read.

#include "client/RUDavadoRoot.h"
#include "files/UEBinaryFile.h"
#include "resource/UEResourceMan.h"
#include "scene/UEScene.h"
#include "scene/paths/UEScnBezierEffectPlayer.h"
#include "scenedata/bezier/UEScnDataBezier.h"

using namespace RUDavado;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!RUDavadoRoot::Root()) {
        RUDavadoRoot::InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES, LOG_TYPE::LOG_NO, false);
        // The files do not exist; this only tells the scene their names.
        RUDavadoRoot::Scene()->LoadScnData(0, LOAD_ASYNC::SYNC);
        std::atexit(&RUDavadoRoot::DestroyRoot);
    }
    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    for (const std::string name : {"bezier", "region", "dynobjgen", "areas", "creature"}) {
        const auto file = New<UEBinaryFile>(Encoding::Utf16());
        file->OpenRead(Bytes(data, data + size));
        scene->LoadSceneData(file, "data&" + name + ".bytes");
    }

    scene->ResetScnData(0);
    List<uint32_t> regions;
    scene->BuildPosInRegions({1, 0, 1}, regions, nullptr);
    scene->GetAreaTraceInfo({1, 0, 1}, 20);
    for (const Ref<UEScnData>& path : scene->GetScnDataDict(ScnDataType::SDT_BEZIER)->Values())
        UEScnBezierEffectPlayer::CalculateEffectData(As<UEScnDataBezier>(path)->GetSegments(), 10);
    scene->UnLoadScene(false, 0);
    return 0;
}
