/*
 * Loads a template, places a copy of it in the scene and registers a collision object for it. Both
 * files arrive through asynchronous requests: the template's callback sets the pose and then asks
 * for the collision, whose callback moves the shape to that pose and adds it to the scene's
 * terrain data. Without a collision file, an object that the scene already has is looked up by
 * key. Switching off withdraws the request first, so that no late callback undoes it.
 */
#include "scene/objects/UEScnCollider.h"

#include "client/RUDavadoRoot.h"
#include "collision/brush/UECollide.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/brush/UEConvexSaveTool.h"
#include "core/UEGameObjectUtil.h"
#include "core/UELogMan.h"
#include "host/asset/TextAsset.h"
#include "host/object/Scene.h"
#include "resource/UEResourceMan.h"
#include "scene/UEScene.h"
#include "scenedata/records/UEScnDataDynamicObj.h"

namespace RUDavado {
namespace {

constexpr TERRAINDATA_TYPE kKind = TERRAINDATA_TYPE::CONVEX_HULL;

bool Request(const std::string& path, const AssetCallback& callback) {
    return RUDavadoRoot::ResMgr()->GetAsset(path, callback, LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE,
                                            LOAD_ASYNC::ASYNC);
}

// Does nothing without a resource manager, or for an empty path, which was never requested.
void Withdraw(const std::string& path, const AssetCallback& callback) {
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr(); resources && !path.empty())
        resources->ReleaseAssetCallback(path, callback);
}

} // namespace

void UEScnCollider::LoadDynObj() {
    if (!ObjPathName.empty())
        Request(ObjPathName, {this, &UEScnCollider::OnLoadDynObj});
}

void UEScnCollider::OnLoadDynObj(const std::string& name, const Ref<Object>& obj) {
    if (!obj)
        return;
    _ScnObj = As<SceneObject>(UEGameObjectUtil::Instantiate(As<HostObject>(obj)));
    if (_ScnObj && !RUDavadoRoot::IsEditor())
        UEGameObjectUtil::DontDestroyOnLoad(_ScnObj);
    SetPositionInfo();
    ActiveConvex();
}

void UEScnCollider::SetPositionInfo() {
    if (!_ScnObj)
        return;
    const Handle<Transform> transform = _ScnObj->GetTransform();
    // The parent comes first, so that the pose written below is the final one.
    if (const Handle<SceneObject> parent = SceneObject::Find("Collider"))
        transform->SetParent(parent->GetTransform());
    if (DynData) {
        transform->Position(DynData->Position);
        transform->Rotation(Quaternion::LookRotation(DynData->Dir));
    }
}

bool UEScnCollider::ActiveConvex() {
    if (ConvexPathName.empty()) {
        if (ConvexKey == 0)
            return false;
        _Collide = As<UECollide>(RUDavadoRoot::Scene()->GetTerrData(ConvexKey, kKind));
        if (!_Collide)
            return false;
    } else if (!_Collide) {
        return Request(ConvexPathName, {this, &UEScnCollider::OnLoadConvex});
    }
    // A collision object read from a file and still held is not requested or added again; only the
    // collision map is reset.
    ResetCollisionMan();
    return true;
}

void UEScnCollider::OnLoadConvex(const std::string& name, const Ref<Object>& obj) {
    const Ref<TextAsset> file = As<TextAsset>(obj);
    if (!file)
        return;
    _Collide = New<UECollide>();
    if (UEConvexSaveTool::LoadCollide(file->Contents(), *_Collide)) {
        // Relies on the copy having its final pose: moving the copy later does not move the shape.
        if (_ScnObj)
            _Collide->Transform(_ScnObj->GetTransform()->LocalToWorldMatrix());
        RUDavadoRoot::Scene()->AddTerrData(_Collide);
        ResetCollisionMan();
    } else {
        UELogMan::LogError("the collision file " + name + " cannot be read");
        _Collide = nullptr;
    }
    // The shape has been read out of the text by now, so the file is not needed any further.
    RUDavadoRoot::ResMgr()->ReleaseAsset(name);
}

void UEScnCollider::ResetCollisionMan() {
    const Ref<UECollisioinMan> collision = RUDavadoRoot::Scene()->CollisioinMan();
    collision->ResetCollisionMap();
    if (collision->DebugRender && _Collide)
        _Collide->DebugRender(true);
}

void UEScnCollider::DeActiveConvex() {
    Withdraw(ConvexPathName, {this, &UEScnCollider::OnLoadConvex});
    // Emptied first, so that ResetCollisionMan below finds no object to draw.
    const Ref<UECollide> collide = std::exchange(_Collide, {});
    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    if (!collide || collide->Info->IsDynamic || !scene)
        return;

    // The scene refuses an id that is taken, and the record that has it is somebody else's.
    if (scene->GetTerrData(collide->ID, kKind) == collide) {
        scene->RemoveTerrData(kKind, collide->ID);
        ResetCollisionMan();
    } else {
        collide->UnLoad();
    }
}

void UEScnCollider::UnLoad() {
    Withdraw(ObjPathName, {this, &UEScnCollider::OnLoadDynObj});
    // The base class would only forget the object; this one is a copy made here, and so is
    // destroyed.
    UEGameObjectUtil::Destroy(std::exchange(_ScnObj, {}));
    DeActiveConvex();
    DynData = nullptr;
}

} // namespace RUDavado
