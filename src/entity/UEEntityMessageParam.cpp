/*
 * Builds load results, answers questions about them and delivers them to the queued callbacks.
 */
#include "entity/UEEntityMessageParam.h"

#include "core/UELogMan.h"

namespace RUDavado {

// Unlike the default constructor, this one starts with all skins and a hanger name that is present
// but empty.
UEEntityMessageParam::UEEntityMessageParam(UEMODEL_TYPE type)
    : LoadType(type), SkinType(SkinModelType::All), HangerName("") {}

UEEntityMessageParam UEEntityMessageParam::Result(UEMODEL_TYPE type, const std::string& path, bool success) {
    UEEntityMessageParam message;
    message.LoadType = type;
    message.Path = path;
    message.LoadSuccess = success;
    return message;
}

bool UEEntityMessageParam::IsEntityLoadSuccess() const {
    return LoadSuccess && IsAllLoaded;
}

// A part's message has `IsAllLoaded` false, so it counts as neither success nor failure of the
// entity.
bool UEEntityMessageParam::IsEntityLoadFailed() const {
    return IsAllLoaded && !LoadSuccess;
}

bool UEEntityMessageParam::IsLoadType(int loadtype) const {
    return loadtype == static_cast<int>(LoadType);
}

void UEEntityCallBackData::BoardCast() {
    try {
        // Emptied before the call, so a nested delivery cannot repeat these callbacks.
        std::exchange(CallBack, {})(Param);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
}

} // namespace RUDavado
