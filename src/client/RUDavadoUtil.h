#pragma once

#include "core/Prelude.h"
#include "host/object/Delegate.h"
#include "host/object/Markers.h"
#include "host/object/Ref.h"

#include <string>

namespace Host {
struct Vector2;
} // namespace Host

namespace RUDavado {

/// The scripts' one entry to the engine. It keeps no state: each operation forwards a request or answers a question.
/// Its sources are in "client/facade/", one for each section below. Main thread only, except for the name hash.
///
/// Only declare other classes here, and take records by reference: most of the engine includes this header.
class UE_SCRIPT RUDavadoUtil {
public:
    // The name hash and the build

    /// The key of an action, an animation state or an asset. Data files hold it, so it must never change.
    static uint32_t GetStringHashCode(std::string_view text);
    static int GetCurGameID();
    /// -1 stands for the configured game id.
    static bool IsAmericaChannel(int gameid = -1);
    static bool IsUseChannelSDK();
    /// The client runs without the publisher's SDK.
    static bool IsAmericaEditorOrPC();
    static bool IsMultiPackage();
    static bool IsIOSMultiPackageInReview();
    static bool IsInReview();
    static bool IsShowReviewBackground();
    /// The update's configuration file supplied a game id.
    static bool IsChangeGameID();
    static bool IsDiffGameID();
    static bool Is64BitMachine();

    // Entities and effects

    // TODO(entity): LoadActorEntity, LoadEntity, CacheEntity and SaveEntity, in facade/Entities.cpp
    // TODO(model): FashionDyeing and GetSkinInstanceMaterials, in facade/Skins.cpp
    // TODO(attack): Add{Entity,Scene,Camera}Effect, {Load,Cache,Save}Effect, ReleaseEffectPool, in facade/Effects.cpp

    // Actions, attacks and animations

    // TODO(action): PlayOrQueueAction, in facade/Actions.cpp
    // TODO(attack): PlayAttackActionByName and RemoveAttackAction, in facade/Attacks.cpp
    // TODO(model): PlayAnimByPathName, StopAnimByPathName and IsAnimationPlay, in facade/Animations.cpp
    // TODO(entity): GetAim, in facade/Entities.cpp

    // The scene

    // TODO(scene): LoadScene, ResetCollisionMap, GetCollideDataByID, LoadCollideFromConvexObj, in facade/Scene.cpp
    // TODO(scene): BuildPosInRegions, FindStraightPath, GetCreatureDic, SetSceneColorFadeInOut, in facade/Scene.cpp
    // TODO(scene): ChangeMatPropDynBuilding and GetMatChangePropertyLst, in facade/Scene.cpp

    // Quality and culling

    // TODO(attack): SetEffectLvBySetting, in facade/Effects.cpp

    // TODO(render): SetShadowLvBySetting, in facade/Quality.cpp
    static void SetBloomBySetting(bool bloom);
    static void SetMSAABySetting(bool msaa);
    /// Only the two ornament distances have an effect; 0 hides that layer.
    static void SetCullBySetting(bool cameraCull, int cullDistance, float ornamentDistance,
                                 float secondOrnamentDistance, float effectDistance);
    static void SetScnEffectCull(bool open);
    static void SetCullLayer(int layer, bool open);
    /// With `cull`, geometry fades into the sky at `distance`; without, the far plane is 3000.
    static void SetCameraCullAndDistance(bool cull, float distance);
};

} // namespace RUDavado
