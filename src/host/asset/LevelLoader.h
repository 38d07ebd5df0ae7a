#pragma once

#include "host/asset/LoadRequest.h"
#include "host/object/Level.h"

namespace Host {

struct AssetLocation;

/// The load of one level. It is done once `Level::Loaded` has fired, or when the file has proved bad.
class UE_SCRIPT LevelRequest : public LoadRequest {
public:
    UE_HIDDEN LevelRequest(const AssetLocation& location, LevelLoadMode mode);

    /// Null until the request is done, and for a bad file.
    UE_PROPERTY Ref<Level> Result() const { return mResult; }
    /// Why a bad file could not be entered: its path, and what in it is wrong. Empty otherwise.
    UE_PROPERTY const std::string& Error() const { return mError; }

protected:
    void Finish() override;
    bool FinishesWhenPolled() const override { return false; }

private:
    friend class LevelLoader;
    struct Loading;

    std::shared_ptr<Loading> mLoading;
    LevelLoadMode mMode;
    /// It holds up the next frame until it is in.
    bool mUrgent = false;
    Ref<Level> mResult;
    std::string mError;
};

/// Loads level files from the open bundles or the built-in store. Main thread only.
///
/// Levels enter at the start of a later frame, in the order asked for, whether or not the request is kept; one bad
/// file logs an error and leaves the scene as it is. `name` is the file's bare name, or its path with or without the
/// extension. For a level that does not exist an error is logged and the answer is null.
class UE_SCRIPT LevelLoader {
public:
    /// The level enters with the next frame, which waits for it.
    static Ref<LevelRequest> Load(const std::string& name, LevelLoadMode mode = LevelLoadMode::Single);
    /// Frames go on while the level and its assets are decoded.
    static Ref<LevelRequest> LoadAsync(const std::string& name, LevelLoadMode mode = LevelLoadMode::Single);
    static bool CanLoad(const std::string& name);

    UE_HIDDEN static void EnterDueLevels();

    /// For each level file that proved bad, with its asset path and the request's `Error`, when the request would have
    /// entered it.
    UE_HIDDEN static inline Event<void(const std::string& path, const std::string& error)> Failed;
};

} // namespace Host
