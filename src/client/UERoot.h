#pragma once

#include "core/UEMonoTools.h"
#include "host/object/Behaviour.h"
#include "host/object/Level.h"

namespace Host {
struct Gesture;
}

namespace RUDavado {

/// The client's one behaviour, on an object of the first level. It creates the main frame and passes the host's
/// notifications on; destroying its object shuts the client down. It also lends that object to the few components
/// that must outlive every level. Main thread only.
class UERoot : public Behaviour {
public:
    static Handle<UERoot> GetInstance();

    /// Empty without a root object.
    template <class T>
    static Handle<T> AddComponent() {
        return msGameObject ? msGameObject->AddComponent<T>() : nullptr;
    }
    template <class T>
    static void RemoveComponent() {
        UEMonoTools::RemoveComponents<T>(msGameObject);
    }

    static void EnableOnGUI(bool enable);
    static void EnableOnBundleTest(bool enable);
    static void ToggleShowLuaCsRef();
    static void ToggleShowLuaMemory();

    /// Frees what can be freed, at most once in three seconds.
    UE_MESSAGE void OnReceiveLowMemoryWarning();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void OnLevelFinishedLoading(const Ref<Level>& level, LevelLoadMode mode);
    void On_TouchStart(const Gesture& gesture);
    /// False for a copy made by cloning the root's object, which stays idle.
    bool IsTheRoot() const;
    static void LogMainframeIsNull();
    template <class Notification, class... Arguments>
    static void Forward(Notification notification, Arguments... arguments);

    static inline Handle<SceneObject> msGameObject;
    static inline Handle<UERoot> msInstance;

    /// In real seconds.
    double mLastReceiveLowMemoryWarningTime = 0;
};

/// Gives the script profiler its GUI pass, while it is enabled.
class UEProfilerMono : public Behaviour {
protected:
    void OnGUI() override;
};

} // namespace RUDavado
