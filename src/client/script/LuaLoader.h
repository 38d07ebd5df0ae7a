#pragma once

#include "core/Prelude.h"
#include "host/script/LuaFileLoader.h"

namespace RUDavado {

/// Finds the game's scripts: as text assets in bundle mode, otherwise as plain or wrapped files in the search
/// folders. The script state owns it. Main thread only.
class LuaLoader : public LuaFileLoader {
public:
    LuaLoader();

    /// Makes a loader and installs it for the next script state.
    static Ref<LuaLoader> CreateInstance();

    void Dispose() override;
    /// A plain file in any folder wins over a wrapped one. Throws for a wrapped file that is not Base64.
    std::optional<Bytes> ReadFile(const std::string& fileName) override;

    /// The path of the wrapped file, or empty text. A rooted name is not looked for.
    std::string FindBytesFile(const std::string& fileName) const;
    /// Reads the script from the first asset that the resource manager knows.
    std::optional<Bytes> ReadZipFile(const std::string& fileName);
    /// The asset name of a script under the prefix `pre`.
    static std::string ProcessFileName(const std::string& pre, const std::string& fileName);

private:
    void AddBytesSearchPath();

    /// Asset prefixes, in search order.
    List<std::string> bytesSearchPaths;
};

} // namespace RUDavado
