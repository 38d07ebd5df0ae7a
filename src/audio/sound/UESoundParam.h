#pragma once

#include "resource/UEResourceDef.h"

namespace RUDavado {

class FieldTransfer;
class UEBinaryFile;

/// The sound that a piece of attack data carries, and which owns it. Main thread only.
class UESoundParam : public Object {
public:
    std::string SoundPath;
    float Volume = 1;
    /// Stored, but not applied.
    float Pitch = 1;
    bool Loop = false;
    bool Is3DLevel = true;
    float LimitDuration = -1;
    int LimitNum = -1;

    /// `version` is that of the attack data.
    bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    bool Save(const Ref<UEBinaryFile>& file);
    bool Transfer(FieldTransfer io);
    bool CloneData(const Ref<UESoundParam>& other);
    void OnResetClass();

    /// Always at normal priority, for as long as it is used.
    void PreLoad(LOADPRIORITY priority, ASSET_STAY_TYPE staytype) const;
    /// False only when the content has no such sound.
    bool PlaySound(float x, float y, float z) const;
    /// Fades a looping sound out.
    void StopSound() const;
};

} // namespace RUDavado
