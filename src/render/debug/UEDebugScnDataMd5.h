#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// The checksums of a map's data files, for comparing two installations. A script gives one to the scene, which fills
/// it while it loads. Main thread only.
class UE_SCRIPT UEDebugScnDataMd5 : public Object {
public:
    void SetScnDataMd5(const std::optional<Bytes>& bytes, const std::string& pathname);
    /// The text that follows a path. Empty without bytes.
    static std::string GetMd5(const std::optional<Bytes>& bytes);
    /// All entries, oldest first.
    std::string GetScnDataMd5() const;
    bool HasInfo() const { return !mInfoLst.empty(); }

private:
    List<std::string> mInfoLst;
};

} // namespace RUDavado
