#pragma once

#include "host/object/Basics.h"

namespace Host {

enum class LevelLoadMode {
    /// Replaces the loaded levels.
    Single,
    Additive
};

/// One loaded level: the scene roots that came and will go together. Reading level files is the asset folder's job.
/// Main thread only.
class UE_SCRIPT Level : public Object {
public:
    UE_HIDDEN explicit Level(std::string name) : mName(std::move(name)) {}

    /// Wakes dormant roots as a new level, and then fires `Loaded`. `Single` first destroys every root that is not
    /// kept across levels.
    UE_HIDDEN static Ref<Level> Enter(const std::string& name, const List<Handle<SceneObject>>& roots,
                                      LevelLoadMode mode);
    /// Destroys its roots at once.
    void Unload();

    UE_PROPERTY const std::string& Name() const { return mName; }
    UE_PROPERTY bool IsLoaded() const;
    List<Handle<SceneObject>> Roots() const;

    /// The level that new scene objects join. Empty before the first load.
    UE_PROPERTY static Ref<Level> Active();
    void MakeActive();
    static Ref<Level> Find(const std::string& name);
    static List<Ref<Level>> All();

    /// After the level's `Awake` and `OnEnable` notifications, and before its `Start`s.
    static inline Event<void(const Ref<Level>&, LevelLoadMode)> Loaded;
    static inline Event<void(const Ref<Level>&)> Unloaded;

private:
    std::string mName;
};

} // namespace Host
