/*
 * Gives access to the current scene: loading, collision data, building materials, regions, paths
 * and creatures. Results of the region, path and creature queries are converted into Lua tables on
 * the way out, and Lua tables of material properties into lists on the way in. These three queries
 * and the colour fade accept that there is no scene; they then return a result without entries or
 * do nothing.
 */
#include "client/RUDavadoUtil.h"

#include "client/RUDavadoRoot.h"
#include "client/script/LuaBindUtil.h"
#include "collision/brush/UECollide.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/brush/UEConvexSaveTool.h"
#include "core/UELogMan.h"
#include "entity/UEActorEntity.h"
#include "host/asset/TextAsset.h"
#include "render/material/UEMaterialProperty.h"
#include "resource/UEResourceMan.h"
#include "scene/UEScene.h"
#include "scenedata/records/UEScnDataDynamicObj.h"

namespace RUDavado {

void RUDavadoUtil::LoadScene(const std::string& scenepathname, uint32_t dataset, bool resetdata, bool skipgc) {
    ScnLoadParam request(scenepathname);
    request.DataSet = dataset;
    request.SkipGC = skipgc;
    // resetdata decides two things that belong together: the asynchronous mode and the call that
    // loads and caches scene data. False means a synchronous LoadScene.
    request.LoadAsync = resetdata ? LOAD_ASYNC::ASYNC : LOAD_ASYNC::SYNC;
    if (resetdata)
        RUDavadoRoot::Scene()->LoadScnDataAndCache(request);
    else
        RUDavadoRoot::Scene()->LoadScene(request);
}

void RUDavadoUtil::ResetCollisionMap() {
    RUDavadoRoot::Scene()->CollisioinMan()->ResetCollisionMap();
}

Ref<UEDynCollideData> RUDavadoUtil::GetCollideDataByID(uint32_t id) {
    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    // The lookup takes two steps: the id finds the dynamic object's record, and the record's
    // ConvexKey finds the collision data. Null means that either was absent or of another type.
    const Ref<UEScnDataDynamicObj> record = As<UEScnDataDynamicObj>(scene->GetScnData(ScnDataType::SDT_DYNOBJ, id));
    if (!record)
        return nullptr;
    return As<UEDynCollideData>(scene->GetTerrData(record->ConvexKey, TERRAINDATA_TYPE::DYN_CONVEX_DATA));
}

Ref<UEDynCollideData> RUDavadoUtil::LoadCollideFromConvexObj(const std::string& name, const Ref<Object>& obj) {
    const Ref<TextAsset> file = As<TextAsset>(obj);
    const auto collide = New<UEDynCollideData>();
    const bool read = file && UEConvexSaveTool::LoadCollide(file->Contents(), *collide);
    // Something that is not a text asset gives null without a log entry; only a text that fails to
    // parse is reported.
    if (file && !read)
        UELogMan::LogError("the collision file " + name + " cannot be read");
    // The contents are no longer needed once parsed, so the asset is released whether or not
    // reading succeeded.
    RUDavadoRoot::ResMgr()->ReleaseAsset(name);
    return read ? collide : nullptr;
}

bool RUDavadoUtil::ChangeMatPropDynBuilding(const std::string& buildname, const LuaTable& propertys,
                                            float matPropTransTime) {
    const auto settings = GetMatChangePropertyLst(propertys).value_or(List<Ref<UEMaterialProperty>>());
    return RUDavadoRoot::Scene()->ChangeMatPropDynBuilding(buildname, settings, matPropTransTime);
}

std::optional<List<Ref<UEMaterialProperty>>> RUDavadoUtil::GetMatChangePropertyLst(const LuaTable& propertys) {
    if (!propertys)
        return std::nullopt;
    List<Ref<UEMaterialProperty>> settings;
    // Lua arrays start at 1, so a table of length 3 is read at 1, 2 and 3.
    for (int i = 1; i <= propertys.Length(); ++i)
        settings.Add(propertys.Get<Ref<UEMaterialProperty>>(i));
    return settings;
}

LuaTable RUDavadoUtil::BuildPosInRegions(const Vector3& pos,
                                         const Delegate<bool(const Ref<UEScnDataRegion>&)>& eventreq) {
    List<uint32_t> regions;
    if (const Ref<UEScene> scene = RUDavadoRoot::Scene())
        scene->BuildPosInRegions(pos, regions, eventreq);
    return LuaBindUtil::ConvertListToLuaTable(regions);
}

LuaTable RUDavadoUtil::FindStraightPath(const Ref<UEActorEntity>& sender, const Vector3& start, const Vector3& end) {
    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    List<Vector3> path;
    // A failed search returns a default table, so points already gathered are not mistaken for a
    // path.
    if (!scene || !scene->FindStraightPath(sender, start, end, path))
        return {};
    return LuaBindUtil::ConvertListToLuaTable(path);
}

LuaTable RUDavadoUtil::GetCreatureDic() {
    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    return scene ? LuaBindUtil::ConvertDictionaryToLuaTable(scene->GetCreatureDic()) : LuaTable();
}

void RUDavadoUtil::SetSceneColorFadeInOut(bool isUseSceneColor, float time, float timeScale) {
    if (const Ref<UEScene> scene = RUDavadoRoot::Scene())
        scene->ChangeSceneColorFadeInOut(isUseSceneColor, time, timeScale);
}

} // namespace RUDavado
