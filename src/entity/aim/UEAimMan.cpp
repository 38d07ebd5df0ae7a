/*
 * Hands out aim indicators from one list. GetAim restarts a stopped indicator or, if none is
 * stopped, adds a new one, and Update advances the whole list. Stopped indicators stay listed for
 * reuse until Destroy releases them along with their shared parent object.
 */
#include "entity/aim/UEAimMan.h"

#include "core/UEGameObjectUtil.h"
#include "entity/aim/UEAim.h"
#include "host/object/SceneObject.h"

namespace RUDavado {

UEAimMan::UEAimMan() : AimMan(UEGameObjectUtil::NewGameObject("AimMan")) {
    UEGameObjectUtil::DontDestroyOnLoad(AimMan);
}

Ref<UEAim> UEAimMan::GetAim(const UEAimParam& param) {
    Ref<UEAim> aim = GetAimInactive();
    if (aim) {
        aim->Param = param;
        aim->Reset();
    } else {
        aim = New<UEAim>(param);
        mAimLst.Add(aim);
    }
    // A reused indicator that still has its object skips the load, which is why its old template
    // stays.
    if (!aim->HasObject())
        aim->LoadAim();
    aim->BeginAnim();
    return aim;
}

Ref<UEAim> UEAimMan::GetAimInactive() const {
    for (const Ref<UEAim>& aim : mAimLst) {
        if (aim->AnimState == AIM_ANIMATION_STATE::STOPED)
            return aim;
    }
    return nullptr;
}

Ref<UEAim> UEAimMan::GetAimByIndex(int index) const {
    return mAimLst.HasIndex(index) ? mAimLst[index] : nullptr;
}

void UEAimMan::Update(float milliseconds) {
    for (int i = 0; i < mAimLst.Count(); ++i)
        GetAimByIndex(i)->Update(milliseconds);
}

void UEAimMan::OnLeaveScene() {}

void UEAimMan::Destroy() {
    while (!mAimLst.empty())
        mAimLst.TakeLast()->Release();
    UEGameObjectUtil::Destroy(std::exchange(AimMan, {}));
}

} // namespace RUDavado
