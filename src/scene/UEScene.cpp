/*
 * Builds the scene's helper managers, ticks them every frame, and keeps the map's objects and
 * records in arrays of dictionaries, indexed by type and then by id. OnConstructed has to come
 * first, because the other methods use the helpers and pools it makes. Records live in two stores,
 * one for all of the map's files and one for the current data set, while terrain records are
 * passed on to mTerrData. EmptyStores resets the records and moves them into pools by type, from
 * which GetCachedScnDataByType hands them out again.
 */
#include "scene/UEScene.h"

#include "host/asset/LevelLoader.h"

#include "collision/LiveMap.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/nav/UEDetourMan.h"
#include "collision/terrain/UETerrain.h"
#include "core/UELogMan.h"
#include "host/object/FrameLoop.h"
#include "host/reflect/EnumNames.h"
#include "render/debug/UEDebugRender.h"
#include "scene/environment/UELightMan.h"
#include "scene/environment/UESky.h"
#include "scene/grass/UEScnGrassMan.h"
#include "scene/paths/UEScnBezierEffectMan.h"
#include "scenedata/areas/UEAreasMan.h"

#include <fmt/format.h>

namespace RUDavado {
namespace {

// IsDebug is static and so does not end with a scene object; the hook puts it back to false at
// shutdown.
const FrameHook endDebuggingAtShutdown(FramePhase::Shutdown, [] { UEScene::IsDebug = false; });

/// The dictionary of that type, or null.
template <class Store, class Kind>
auto* DictionaryOf(Store& store, Kind type) {
    // A negative value turns into a huge index, so the one comparison below rejects values on both
    // sides of the range: -1 becomes the largest size_t and gives null.
    const auto index = static_cast<size_t>(type);
    return index < store.size() ? &store[index] : nullptr;
}

void UnLoadObject(UEScnObject& object) {
    object.BeforeUnLoad();
    object.UnLoad();
}

} // namespace

void UEScene::OnConstructed() {
    // Without this size DictionaryOf would find no pool, and GetCachedScnDataByType would throw
    // for every type.
    mCachedLstDataMap.resize(kRecordTypes);
    mTerrData = New<TerrDataStore>();

    mTerrain = New<UETerrain>();
    mGrassMan = New<UEScnGrassMan>();
    // Takes the store made above, so that store has to exist first.
    mCollisioinMan = New<UECollisioinMan>(mTerrData);
    mDetourMan = New<UEDetourMan>();
    mAreasMan = New<UEAreasMan>(RUDavado::OnLeaveArea(this, &UEScene::OnLeaveArea));
    mLightMan = New<UELightMan>();
    mBezierEffectMan = New<UEScnBezierEffectMan>();

    LiveMap::Terrain = mTerrain;
    LiveMap::CollisioinMan = mCollisioinMan;
    LevelLoader::Failed.Add({this, &UEScene::OnLevelFailed});
}

void UEScene::Update(float deltime) {
    mCollisioinMan->Update();
    if (mSky && mSky->IsInitOver())
        mSky->Update(deltime);
    if (IsDebug)
        mTerrain->Update();
    mGrassMan->Update();
    mAreasMan->Update();
    mLightMan->Update(deltime);
    for (const ScnObjDict& objects : mLstObjMap) {
        for (const Ref<UEScnObject>& object : objects.Values())
            object->Update(deltime);
    }
    if (IsDebug)
        mTerrData->Update();
    if (DebugRect)
        DebugRect->Update();
}

void UEScene::LateUpdate() {}

const ScnObjDict* UEScene::GetScnObjDict(ScnObjType type) const {
    return DictionaryOf(mLstObjMap, type);
}

void UEScene::AddScnObject(const Ref<UEScnObject>& obj) {
    // A null object or a type out of range ends up as a null dictionary and is dropped without a
    // log line; only a taken id is logged.
    ScnObjDict* objects = obj ? DictionaryOf(mLstObjMap, obj->ObjType) : nullptr;
    if (objects && !objects->TryAdd(obj->ID, obj))
        UELogMan::LogMsg(fmt::format("Scene object id conflict: {}{}", EnumName(obj->ObjType), obj->ID));
}

Ref<UEScnObject> UEScene::GetScnObject(ScnObjType type, uint32_t id) const {
    const ScnObjDict* objects = GetScnObjDict(type);
    return objects ? objects->ValueOr(id) : nullptr;
}

void UEScene::RemoveScnObject(ScnObjType type, uint32_t id) {
    const Ref<UEScnObject> object = GetScnObject(type, id);
    if (!object)
        return;
    // The object is still in its dictionary while it unloads, so a lookup by its id finds it until
    // the next line. That line needs no null check, because the object came from the same
    // dictionary.
    UnLoadObject(*object);
    DictionaryOf(mLstObjMap, type)->Remove(id);
}

const ScnDataDict* UEScene::GetScnDataDict(ScnDataType type, bool alldata) const {
    return DictionaryOf(alldata ? mLstAllDataMap : mLstDataMap, type);
}

void UEScene::AddScnData(const Ref<UEScnData>& dat, bool addall) {
    // Fills one store per call, so a record that belongs in both has to be added twice, once with
    // each value of addall.
    ScnDataDict* records = dat ? DictionaryOf(addall ? mLstAllDataMap : mLstDataMap, dat->DatType()) : nullptr;
    if (records && !records->TryAdd(dat->ID, dat)) {
        UELogMan::LogMsg(fmt::format("Scene data id conflict: {}{} addall: {}", EnumName(dat->DatType()), dat->ID,
                                     addall ? "True" : "False"));
    }
}

Ref<UEScnData> UEScene::GetScnData(ScnDataType type, uint32_t id) const {
    const ScnDataDict* records = GetScnDataDict(type);
    return records ? records->ValueOr(id) : nullptr;
}

void UEScene::RemoveScnData(ScnDataType type, uint32_t id) {
    // The record stays in mLstAllDataMap, so it does not go back to a pool before EmptyStores
    // runs.
    if (ScnDataDict* records = DictionaryOf(mLstDataMap, type))
        records->Remove(id);
}

const ScnDataDict& UEScene::GetCreatureDic() const {
    return *GetScnDataDict(ScnDataType::SDT_CREATURE);
}

const TerrDataDict* UEScene::GetTerrDataDict(TERRAINDATA_TYPE type) const {
    return mTerrData->GetTerrDataDict(type);
}

void UEScene::AddTerrData(const Ref<UETerrData>& dat) {
    mTerrData->AddTerrData(dat);
}

Ref<UETerrData> UEScene::GetTerrData(uint32_t key, TERRAINDATA_TYPE type) const {
    return mTerrData->GetTerrData(key, type);
}

void UEScene::RemoveTerrData(TERRAINDATA_TYPE type, uint32_t id) {
    mTerrData->RemoveTerrData(type, id);
}

Ref<UEScnData> UEScene::GetCachedScnDataByType(ScnDataType scntype) {
    auto* pool = DictionaryOf(mCachedLstDataMap, scntype);
    if (!pool)
        throw Error("there are no scene records of type " + EnumName(scntype));
    if (pool->empty())
        return UEScnData::CreateScnDataByType(scntype);

    // The reference is taken before the pop, which would otherwise drop the pool's hold on the
    // record.
    const Ref<UEScnData> record = pool->front();
    pool->pop_front();
    return record;
}

void UEScene::EmptyStores() {
    mTerrData->UnLoad();
    for (ScnObjDict& objects : mLstObjMap) {
        for (const Ref<UEScnObject>& object : objects.Values())
            UnLoadObject(*object);
        objects.Clear();
    }
    for (size_t type = 0; type < kRecordTypes; ++type) {
        auto* pool = DictionaryOf(mCachedLstDataMap, type);
        // The exchange leaves the store empty at once, while the old dictionary lives until the
        // loop ends. mLstDataMap shares these records and is not emptied here, so it must be
        // cleared too before they are reused. After a map with 300 creatures, one with 350 takes
        // 300 from the pool and creates 50.
        for (const auto& [id, record] : std::exchange(mLstAllDataMap[type], {})) {
            record->Reset();
            if (pool)
                pool->push_back(record);
        }
    }
}

} // namespace RUDavado
