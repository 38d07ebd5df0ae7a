// How each of a map's eight files is read when it arrives.

#include "scene/UEScene.h"

#include "client/RUDavadoRoot.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/nav/UEDetourMan.h"
#include "collision/terrain/UETerrain.h"
#include "core/UELogMan.h"
#include "files/UEBinaryFile.h"
#include "host/asset/TextAsset.h"
#include "host/reflect/EnumNames.h"
#include "host/stream/ByteReader.h"
#include "render/debug/UEDebugScnDataMd5.h"
#include "resource/UEResourceMan.h"
#include "scenedata/areas/UEAreasMan.h"
#include "scenedata/bezier/UEScnDataBezier.h"

#include <fmt/format.h>

namespace RUDavado {
namespace {

using enum SceneLoadFlag;
using enum ScnDataType;

/// A reader over a copy of the asset's bytes. Null when there is no asset.
Ref<UEBinaryFile> OpenAsset(const Ref<TextAsset>& asset) {
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    // Null as well when `OpenRead` refuses the bytes, so callers treat an unreadable asset like a
    // missing one.
    return asset && file->OpenRead(asset->Contents()) ? file : nullptr;
}

void ReleaseFile(const std::string& path, bool atOnce) {
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr())
        resources->ReleaseAsset(path, atOnce);
}

bool HasAnotherBlock(const ByteReader& reader) {
    // A block begins with a 16-bit type, so two bytes must remain. A single byte left over ends
    // the reading instead of making `ReadInt16` run past the end.
    return reader.Stream()->Length() - reader.Stream()->Position() >= static_cast<int64_t>(sizeof(int16_t));
}

/// Runs a reader, and counts what it throws as a failure.
template <class Read>
bool TryRead(const Read& read) {
    try {
        return read();
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

} // namespace

// Ties each data file to the field that holds its path, its record type and its load flag.
// Requests, withdrawals and the lookups below all walk this table, so a further file needs a row
// here, and a flag that `kAllParts` covers.
const std::array<UEScene::DataFile, 5> UEScene::kDataFiles{{
    {"data&bezier.bytes", &UEScene::mBezierDataPath, SDT_BEZIER, TLF_BEZIER},
    {"data&region.bytes", &UEScene::mRegionDataPath, SDT_REGION, TLF_REGION},
    {"data&dynobjgen.bytes", &UEScene::mDynDataPath, SDT_DYNOBJ, TLF_DYNOBJ},
    {"data&areas.bytes", &UEScene::mAreaDataPath, SDT_AREA, TLF_AREA},
    {"data&creature.bytes", &UEScene::mCreatureDataPath, SDT_CREATURE, TLF_CREATURE},
}};

// A navmesh that is missing or refused does not fail the load: the flag is set in either case, so
// the map can still be entered. The height map and the collision file are stricter.
void UEScene::OnNavmeshLoaded(const std::string& path, const Ref<Object>& obj) {
    if (const Ref<TextAsset> asset = As<TextAsset>(obj)) {
        if (!mDetourMan->LoadNavMesh(asset->Contents()))
            UELogMan::LogError("load navmesh error : " + path);
        NoteChecksum(asset->Contents(), path);
    }
    SetFlag(TLF_NAVMESH);
    ReleaseFile(path, true);
    UELogMan::LogMsg("OnNavmeshLoaded : " + DescribeLoad(path));
    SendCallBack();
}

void UEScene::OnHeightMapLoaded(const std::string& path, const Ref<Object>& res) {
    const Ref<TextAsset> asset = As<TextAsset>(res);
    const Ref<UEBinaryFile> file = OpenAsset(asset);
    // An answer for another map's path must not touch this map's terrain or flags; its asset is
    // still released below.
    if (path == mHeightMapPath) {
        // A null file, a reader that returns false and one that throws all end in `FailLoad`.
        if (file && TryRead([&] { return mTerrain->Load(file); }))
            SetFlag(TLF_HEIGHTMAP);
        else
            FailLoad(path);
    }
    if (file) {
        UELogMan::LogMsg("OnHeightMapLoaded : " + DescribeLoad(path));
        NoteChecksum(asset->Contents(), path);
    }
    ReleaseFile(path, static_cast<bool>(file));
    SendCallBack();
}

void UEScene::OnConvexDataLoaded(const std::string& path, const Ref<Object>& res) {
    const Ref<TextAsset> asset = As<TextAsset>(res);
    const Ref<UEBinaryFile> file = OpenAsset(asset);
    if (path == mConvexPath) {
        if (LoadConvexData(file, TERRAINDATA_TYPE::CONVEX_HULL))
            SetFlag(TLF_CONVEX);
        else
            FailLoad(path);
    }
    if (file) {
        // Comes after `LoadConvexData`, so the hulls of this file have been read when the
        // collision map is reset.
        mCollisioinMan->ResetCollisionMap();
        UELogMan::LogMsg("OnConvexDataLoaded : " + DescribeLoad(path));
        NoteChecksum(asset->Contents(), path);
    }
    ReleaseFile(path, static_cast<bool>(file));
    SendCallBack();
}

// Serves all five data files; the path alone tells which one has arrived.
void UEScene::OnSceneDataLoaded(const std::string& path, const Ref<Object>& res) {
    const Ref<TextAsset> asset = As<TextAsset>(res);
    const Ref<UEBinaryFile> file = OpenAsset(asset);
    if (file)
        NoteChecksum(asset->Contents(), path);
    // The asset can go before its records are read, since the reader works on a copy of the bytes.
    ReleaseFile(path, true);

    const SceneLoadFlag flag = GetLoadFlagByPathName(path);
    // It belongs to a map that another load has overtaken.
    if (flag == TLF_MAX)
        return;
    // A file that did not open still counts as arrived, just without records. Only one that opened
    // and then could not be read fails the load.
    if (file && !LoadSceneData(file, path)) {
        FailLoad(path);
        return;
    }
    SetFlag(flag);
    // The tree is reset only now, when the area records are in the store.
    if (file && flag == TLF_AREA)
        mAreasMan->ResetAreaTree();
    SendCallBack();
}

void UEScene::NoteChecksum(const Bytes& bytes, const std::string& path) {
    if (ScnDataMd5)
        ScnDataMd5->SetScnDataMd5(bytes, path);
}

bool UEScene::LoadConvexData(const Ref<UEBinaryFile>& fs, TERRAINDATA_TYPE datType) {
    return mTerrData->LoadConvexData(fs, datType);
}

// False only for a missing reader or an exception. A record that is refused is logged and ends the
// file there, but the records before it stay and the load goes on. The creature file is a row of
// blocks, each led by its own type; the other files are one block without a type in front.
bool UEScene::LoadSceneData(const Ref<UEBinaryFile>& fs, const std::string& pathname) {
    if (!fs || !fs->Reader)
        return false;
    return TryRead([&] {
        const ScnDataType type = GetScnDataTypeByPathName(pathname);
        if (type != SDT_CREATURE) {
            LoadDataInner(fs, type, pathname);
            return true;
        }
        // Blocks have no lengths, so none can be found after one that failed.
        bool inStep = true;
        while (inStep && HasAnotherBlock(*fs->Reader))
            inStep = LoadDataInner(fs, static_cast<ScnDataType>(fs->Reader->ReadInt16()), pathname);
        return true;
    });
}

// Reads one block: a version, a count, then that many records. If the second of three is refused,
// the first stays stored, the third is never read and the result is false. A count of zero or less
// reads nothing and succeeds.
bool UEScene::LoadDataInner(const Ref<UEBinaryFile>& fs, ScnDataType type, const std::string& pathname) {
    const uint32_t version = fs->Reader->ReadUInt32();
    const int32_t count = fs->Reader->ReadInt32();
    for (int32_t i = 0; i < count; ++i) {
        const Ref<UEScnData> record = GetCachedScnDataByType(type);
        if (!record || !record->LoadClient(fs, version)) {
            const char* fault = record ? "LoadSceneData error load data is no correct! type:"
                                       : "LoadSceneData error gettype no correct! type:";
            UELogMan::LogError(fmt::format("{} {} pathname: {}", fault, EnumName(type), pathname));
            return false;
        }
        // Every record is kept here whatever its data set, because `ResetScnData` refills the
        // active store from these without reading the files again.
        AddScnData(record, true);
        AddToDataSet(record);
    }
    return true;
}

// Used both while reading and on a switch of data set, so `DatSet` must hold the new value before
// the first record comes through.
void UEScene::AddToDataSet(const Ref<UEScnData>& record) {
    if (!SkipSceneData(record) && record->IsDataSet(DatSet))
        AddScnData(record, false);
}

bool UEScene::SkipSceneData(const Ref<UEScnData>& scndata) {
    // Null counts as skipped, which spares `AddToDataSet` a test of its own before it calls
    // `IsDataSet`.
    if (!scndata)
        return true;
    if (scndata->DatType() != SDT_BEZIER)
        return false;
    const Ref<UEScnDataBezier> path = As<UEScnDataBezier>(scndata);
    return !path || path->IsSkipInClient();
}

const UEScene::DataFile* UEScene::FindDataFile(const std::string& pathname) const {
    for (const DataFile& file : kDataFiles) {
        // An empty name matches nothing, even while the path fields are still empty before the
        // first load.
        if (!pathname.empty() && pathname == this->*file.path)
            return &file;
    }
    return nullptr;
}

SceneLoadFlag UEScene::GetLoadFlagByPathName(const std::string& pathname) const {
    const DataFile* file = FindDataFile(pathname);
    // `TLF_MAX` is no part of a map; callers read it as "not one of the current files".
    return file ? file->flag : TLF_MAX;
}

ScnDataType UEScene::GetScnDataTypeByPathName(const std::string& pathname) const {
    const DataFile* file = FindDataFile(pathname);
    return file ? file->type : SDT_NUMBER;
}

SceneLoadFlag UEScene::GetLoadFlagByScnDataType(ScnDataType type) {
    for (const DataFile& file : kDataFiles) {
        if (file.type == type)
            return file.flag;
    }
    // Reached for a record type that has no data file of its own.
    return TLF_MAX;
}

} // namespace RUDavado
