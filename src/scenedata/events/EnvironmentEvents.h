/*
 * Declares the events that change weather and colours, fog, music and dynamic buildings, as
 * settings with defaults and no behaviour of their own. `CreateEvent` makes them, and the base
 * class calls their `TransferFields` after the header. The order of the fields here is free, since
 * the file follows the order in `TransferFields`. A default matters beyond a new event, because it
 * is also what remains after loading data that lacks the field.
 */
#pragma once

#include "host/math/Color.h"
#include "scenedata/events/UEScnRegionEvent.h"

namespace RUDavado {

// Naming the class is enough for the list of references below. Code that uses a property's members
// must include its header.
class UEMaterialProperty;

enum class CAMERA_TEXTURE_EFFECT : int32_t { NO_ANIM, TEXTURE_REDUCE, TEXTURE_ENLARGE };
enum class DISSOLVE_COMMON_TYPE : int32_t { Diffuse, Specular };
// The values run from 0 for `DYN_PLAYANIMATION` to 7 for `DYN_CHANGEPROP`. The event's layout
// transfers this enum, so add new names at the end to keep the numbers in existing files valid.
enum class DYNAMIC_BUILDING_EVENT_TYPE : int32_t {
    DYN_PLAYANIMATION,
    DYN_DISSOLVE,
    DYN_ANTISOLVENT,
    DYN_FADEIN,
    DYN_FADEOUT,
    DYN_ACTIVE,
    DYN_UNACTIVE,
    DYN_CHANGEPROP
};

/// Changes the weather, the colours, a texture over the camera and the sky.
class UE_SCRIPT UESREChangeEnvironment : public UEScnRegionEvent {
public:
    UESREChangeEnvironment() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_CHANGE_ENVIRONMENT) {}

    // Starts at 2, while the fog and music events start at 0.
    float TransSecond = 2;
    bool ChangeToDefault = false;
    bool IsRaining = false;
    bool IsThundering = false;
    std::optional<std::string> RainEffectPath = "";
    bool IsRainGround = false;
    bool IsChangeDiffuseColor = false;
    Color DiffuseColor;
    Color DiffuseBackColor;
    bool IsUseSceneColor = false;
    Color SceneColor;
    bool IsUseCameraEffect = false;
    // Only the client form carries it, from version 14 on, and apart from `CameraEffectPath`,
    // which is in both forms.
    CAMERA_TEXTURE_EFFECT TextureEffectType = CAMERA_TEXTURE_EFFECT::NO_ANIM;
    // Starts with no value, so test it before using the text.
    std::optional<std::string> CameraEffectPath;
    float BiggestSize = 1.5f;
    float SmallestSize = 0;
    float TimeOfChange = 0;
    Color TextureColor = Color::Black();
    // Needs version 15 of the client form, one later than the sizes. A new event loaded from
    // version 14 keeps 1 and 0 for the two alphas.
    float BiggestAlpha = 1;
    float SmallestAlpha = 0;
    bool IsOverrideSkyMat = false;
    std::optional<std::string> SkyMatPath;

    void CloneData(const Ref<UEScnRegionEvent>& other) override;

protected:
    bool TransferFields(FieldTransfer& io, Form form) override;
};

/// Changes the fog.
class UESREFog : public UEScnRegionEvent {
public:
    UESREFog() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_FOG) {}

    float TransSecond = 0;
    bool ChangeToDefault = false;
    bool FogEnable = true;
    Color FogColor = Color::Gray();
    float FogStartDistance = 33;
    float FogEndDistance = 600;
    float FogSkyFactor = 0;

    void CloneData(const Ref<UEScnRegionEvent>& other) override;

protected:
    bool TransferFields(FieldTransfer& io, Form form) override;
};

/// Changes the music.
class UE_SCRIPT UESREPlayBackMusic : public UEScnRegionEvent {
public:
    UESREPlayBackMusic() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_PLAY_BACKMUSIC) {}

    float TransSecond = 0;
    bool ChangeToDefault = false;
    std::optional<std::string> BackMusicName;

    void CloneData(const Ref<UEScnRegionEvent>& other) override;

protected:
    bool TransferFields(FieldTransfer& io, Form form) override;
};

/// Acts on a named dynamic building of the map.
class UESREDynamicBuildingEvent : public UEScnRegionEvent {
public:
    UESREDynamicBuildingEvent() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_DYNBUILDING_ELEMENT) {}

    DYNAMIC_BUILDING_EVENT_TYPE DynEventType = DYNAMIC_BUILDING_EVENT_TYPE::DYN_PLAYANIMATION;
    std::optional<std::string> DynBuildingName;
    std::optional<std::string> AnimationName;
    DISSOLVE_COMMON_TYPE DissolveType = DISSOLVE_COMMON_TYPE::Diffuse;
    Color DissolveColor;
    // In the file it comes after `DissolveTexPathName`, not before it as here.
    float DissolveTime = 0;
    std::optional<std::string> DissolveTexPathName;
    std::optional<std::string> DissolveMaterialPathName;
    float FadeTime = 0;
    bool IsFadeIn = false;
    float MatPropTransTime = 0;
    // Loaded and saved only in the client form, from version 13 on. An event loaded for the server
    // keeps the list it had, which is empty in a new one.
    List<Ref<UEMaterialProperty>> Propertys;

    void CloneData(const Ref<UEScnRegionEvent>& other) override;

protected:
    bool TransferFields(FieldTransfer& io, Form form) override;
};

} // namespace RUDavado
