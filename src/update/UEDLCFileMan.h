#pragma once

#include "core/Prelude.h"

namespace UE::Update {

class UEVersionBase;

/// The first step of every update. When the application ships a newer manifest than the update folder holds, what an
/// older installation downloaded is deleted and the packaged manifest takes its place. Main thread only.
class UEDLCFileMan : public Object {
public:
    enum class DLCFILE_STATE : int32_t { BEGIN, LOADING, COMPARE, FINISHED };

    /// `ingame` chooses the class that reads the two manifests.
    explicit UEDLCFileMan(bool ingame);

    /// The package has no content version of its own.
    bool IsSmallClient = false;

    /// `filename` names the manifest both in `filedir` and in the package. The check may finish before this returns.
    bool BeginCheckFile(const std::string& filedir, const std::string& filename);
    /// Has no work of its own: the resource manager's tick delivers the packaged file.
    void Update();
    bool IsFinished() const { return mState == DLCFILE_STATE::FINISHED; }
    void Release();

private:
    void OnLoadVersionFile(const std::string& name, const Ref<Object>& loaded);
    void SetIsSmallClient();
    void CopyFile();
    void CleanFile() const;

    Ref<UEVersionBase> mStreamFile;
    Ref<UEVersionBase> mPersistFile;
    DLCFILE_STATE mState = DLCFILE_STATE::BEGIN;
    std::string mFileDir;
    std::string mFileName;
};

/// Makes a folder that is missing, and makes one that exists writable. Failures throw.
void EnsureWritableFolder(const std::string& folder);

} // namespace UE::Update
