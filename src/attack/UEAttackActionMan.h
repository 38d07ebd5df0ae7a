#pragma once

#include "attack/UEAttackActionParam.h"

namespace RUDavado {

class UEAttackActionImplement;

/// Starts and ticks attack presentations, and keeps finished ones for the next request of the same asset. The engine
/// root owns it. Main thread only.
class UEAttackActionMan : public Object {
public:
    /// How many idle presentations of one asset outlast a map.
    static constexpr int MAX_CACHED_ATT = 10;
    /// The last handle given out.
    static inline int AttActionParamHash = 0;

    /// Queues the request for the next tick, and answers its handle.
    int AddAttackAction(const UEAttackActionParam& param);
    /// Loads the asset and its effects, unless an idle presentation has them.
    void PreLoad(const UEAttackActionParam& param);
    // These start it at once.
    Ref<UEAttackActionImplement> PlayAttackAction(const UEAttackActionParam& param);
    Ref<UEAttackActionImplement> PlayAttackActionInEditor(const UEAttackActionParam& param);
    /// The oldest idle presentation of the asset, or a new one.
    Ref<UEAttackActionImplement> GetPreLoadAttackAction(const UEAttackActionParam& param);
    /// The running presentation with that handle, or null.
    Ref<UEAttackActionImplement> GetAttackAction(int hashcode) const;

    /// Withdraws the queued request with that handle, or ends its presentation.
    void RemoveAttackAction(int hashcode);
    bool RemoveAttackActionParam(int hashcode);

    /// `deltime` is in seconds.
    void Update(float deltime);
    /// Makes the finished presentations idle.
    void DestroyInValid();
    /// Drops the queue and trims the idle lists. What is running goes on.
    void OnLeaveScene();
    void Destroy();

private:
    using Presentations = List<Ref<UEAttackActionImplement>>;

    void StartQueued();

    List<UEAttackActionParam> mParamLst;
    Presentations mAttackActionList;
    /// By asset name, oldest first. No list is empty.
    OrderedMap<std::string, Presentations> mPreLoadDic;
};

} // namespace RUDavado
