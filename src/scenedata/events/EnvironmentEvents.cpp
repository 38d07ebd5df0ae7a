/*
 * Gives the environment events their copying and their file layout. The base class transfers the
 * header and then calls `TransferFields`, where one list of fields serves both reading and
 * writing, so the order of the arguments is the file format. Fields behind `Since` keep their
 * values when the data is too old to have them, and those behind `Form::Client` are left out of
 * the server form.
 */
#include "scenedata/events/EnvironmentEvents.h"

#include "files/FieldTransfer.h"
#include "render/material/UEMaterialProperty.h"

namespace RUDavado {

void UESREChangeEnvironment::CloneData(const Ref<UEScnRegionEvent>& other) {
    CloneFields(*this, other);
}

bool UESREChangeEnvironment::TransferFields(FieldTransfer& io, Form form) {
    io(TransSecond, ChangeToDefault, IsRaining, IsThundering, RainEffectPath, IsRainGround);
    io(IsChangeDiffuseColor, DiffuseColor, DiffuseBackColor, IsUseSceneColor, SceneColor);
    io(IsUseCameraEffect, CameraEffectPath);
    if (io.Since(11))
        io(IsOverrideSkyMat, SkyMatPath);
    // A client form of version 14 has these five fields but not the two alphas below, which then
    // stay as they were.
    if (form == Form::Client && io.Since(14))
        io(TextureEffectType, BiggestSize, SmallestSize, TimeOfChange, TextureColor);
    if (form == Form::Client && io.Since(15))
        io(BiggestAlpha, SmallestAlpha);
    return true;
}

void UESREFog::CloneData(const Ref<UEScnRegionEvent>& other) {
    CloneFields(*this, other);
}

bool UESREFog::TransferFields(FieldTransfer& io, Form form) {
    io(TransSecond, ChangeToDefault, FogEnable, FogColor, FogStartDistance, FogEndDistance, FogSkyFactor);
    return true;
}

void UESREPlayBackMusic::CloneData(const Ref<UEScnRegionEvent>& other) {
    CloneFields(*this, other);
}

bool UESREPlayBackMusic::TransferFields(FieldTransfer& io, Form form) {
    io(TransSecond, ChangeToDefault, BackMusicName);
    return true;
}

void UESREDynamicBuildingEvent::CloneData(const Ref<UEScnRegionEvent>& other) {
    // For another kind `CloneFields` copies nothing, yet the loop below would still replace this
    // event's own properties, so both cases leave early.
    if (other == this || !As<UESREDynamicBuildingEvent>(other))
        return;
    CloneFields(*this, other);
    // The copied list refers to the same property objects as `other`. Cloning each one keeps a
    // later change to one event out of the other.
    for (Ref<UEMaterialProperty>& property : Propertys)
        property = property->Clone();
}

bool UESREDynamicBuildingEvent::TransferFields(FieldTransfer& io, Form form) {
    io(DynEventType, DynBuildingName, AnimationName, DissolveType, DissolveColor, DissolveTexPathName, DissolveTime);
    if (io.Since(3))
        io(FadeTime, IsFadeIn);
    if (io.Since(9))
        io(DissolveMaterialPathName);
    if (form == Form::Client && io.Since(13)) {
        io(MatPropTransTime);
        io.Items(Propertys, [&](Ref<UEMaterialProperty>& property) {
            // Reading puts a new object in the slot before filling it. Writing uses the object
            // already there, so no entry may be empty.
            if (io.IsReading()) {
                property = New<UEMaterialProperty>();
                property->Load(io.File(), 0);
            } else {
                property->Save(io.File());
            }
        });
    }
    return true;
}

} // namespace RUDavado
