#pragma once

#include "core/Prelude.h"
#include "model/ModelTypes.h"
#include "resource/UEResourceDef.h"

namespace RUDavado {

/// One load result: of a whole entity, or of one part of its model.
struct UE_SCRIPT UEEntityMessageParam {
    UEMODEL_TYPE LoadType = UEMODEL_TYPE::SKELETON;
    /// The asset of the entity or of the part.
    std::string Path;
    bool LoadSuccess = false;
    /// True only in the messages that the entity itself sends.
    bool IsAllLoaded = false;
    SkinModelType SkinType = SkinModelType::Body;
    /// Of an attachment.
    std::optional<std::string> HangerName;
    LOAD_ASYNC Async = LOAD_ASYNC::ASYNC;

    UEEntityMessageParam() = default;
    explicit UEEntityMessageParam(UEMODEL_TYPE type);

    /// A message as the engine sends it, whose other fields are all zero.
    UE_HIDDEN static UEEntityMessageParam Result(UEMODEL_TYPE type, const std::string& path, bool success);

    bool IsEntityLoadSuccess() const;
    bool IsEntityLoadFailed() const;
    bool IsLoadType(int loadtype) const;
};

/// The message is passed by value, so that a script may keep it.
using EntityLoadListener = Delegate<void(UEEntityMessageParam)>;
using EntityLoadEvent = Event<void(UEEntityMessageParam)>;

/// One queued delivery: a message, with the callbacks of the moment at which it was queued.
struct UEEntityCallBackData {
    EntityLoadEvent CallBack;
    UEEntityMessageParam Param;

    /// Calls each callback once. What one throws is logged, and ends this delivery.
    void BoardCast();
};

} // namespace RUDavado
