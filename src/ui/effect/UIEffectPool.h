#pragma once

#include "ui/effect/UIResPool.h"

namespace UEDialog {

class EffectRes;

/// A clone pool for each effect asset, and since when each idle instance has been so. The effect manager owns it.
/// Main thread only.
class UIEffectPool {
public:
    Ref<UIResPool> GetResPool(const std::string& name) const;
    /// Null, with an error line, for an asset that is no template.
    Handle<SceneObject> GetEffectFromPool(const std::string& name, const EffectRes& effectRes);
    void ReleaseEffectToPool(const std::string& name, const Handle<SceneObject>& obj);
    /// The clones of that asset that still exist, in use or not.
    int GetEffectNum(const std::string& name);

    void SetEffectTimeoutTime(float seconds) { mEffectTimeoutTime = seconds; }
    void SetClearEffectTimeoutMaxNum(int maxNum) { mClearTimeoutEffectMaxNum = maxNum; }
    /// Destroys a limited number of the instances that have been idle too long, or by force every idle one.
    void ClearTimeoutEffect(bool isForce);
    void ReleasePoolByResName(const std::string& name);
    void ReleasePool();

private:
    struct ResInfo {
        std::string name;
        /// Real seconds since start-up, when it was released.
        double time = 0;
        Handle<SceneObject> obj;
    };

    /// Seconds.
    float mEffectTimeoutTime = 600;
    OrderedMap<std::string, Ref<UIResPool>> mPoolDic;
    OrderedMap<Handle<SceneObject>, ResInfo> mResInfoDic;
    int mClearTimeoutEffectMaxNum = 10;
};

} // namespace UEDialog
