#pragma once

#include "update/manifest/UEVersionBase.h"

namespace UE::Update {

/// The manifest of the update before login. It also reads the older, shorter head lines, and keeps only the items
/// whose build type the device uses.
class UE_SCRIPT UEUpdateVersion : public UEVersionBase {
public:
    /// The number in the script's line "GameVersion = 1234;", or 0.
    UE_HIDDEN uint32_t GetLuaVersion(const std::string& filepath) const;

    static bool IsFileCopyLess(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2);
    /// `IsLarge`, but false for different game ids.
    static bool IsMultiLarge(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2);

protected:
    /// False only for an empty line: a bad number is logged and ends the reading of the head.
    bool LoadFileHead(const std::string& headline, uint32_t version) override;
    /// With `buildbundle` the script version comes from the script sources, when they name one.
    bool SaveFileHead(const Ref<UETextFile>& file, bool buildbundle) override;
    bool LoadAssetItem(const Ref<UETextFile>& file, uint32_t version, int mask, int gameid) override;

private:
    void ParseHead(const std::string& headline);
};

} // namespace UE::Update
