/*
 * Reads and writes the head line of the manifest used before login, and narrows its items to the
 * wanted build types. The loading steps of `UEVersionBase` call the overrides here: the head line
 * goes on to `ParseHead`, the item lines to the inherited `ReadItems` with a type mask. The static
 * tests compare two loaded heads and need both manifests to exist.
 */
#include "update/manifest/UEUpdateVersion.h"

#include "client/RUDavadoUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "files/TextValue.h"
#include "files/UETextFile.h"
#include "host/reflect/EnumNames.h"
#include "host/text/Text.h"
#include "resource/bundle/UEBundle.h"

namespace UE::Update {

bool UEUpdateVersion::LoadFileHead(const std::string& headline, uint32_t version) {
    if (headline.empty())
        return false;
    try {
        // Fields are stored as they are read, so after a bad number the earlier ones keep their
        // new values and the later ones those of `Clear`. "7 x" gives version 7 and generation 0.
        ParseHead(headline);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    return true;
}

void UEUpdateVersion::ParseHead(const std::string& headline) {
    // Each later form added a field: 2 the generation, 3 the flag, 4 the branch, 5 the scripts, 6 the game id.
    List<std::string> fields = Text::Split(headline, ' ');
    // The count must be taken first, since each `TakeAt(0)` shortens the list.
    const int form = fields.Count();
    Version = TextValue::Parse<int>(fields.TakeAt(0));
    // The branch stands before the generation although it came later. "12 1" is version 12,
    // generation 1; a head of four fields that begins "12 3 1" is version 12, branch 3, generation
    // 1.
    if (form >= 4)
        BranchVersion = TextValue::Parse<int>(fields.TakeAt(0));
    if (form >= 2)
        SepVersion = TextValue::Parse<int>(fields.TakeAt(0));
    if (form >= 3)
        ReadMandatoryFlag(fields.TakeAt(0), headline, "ReadVersionNumber");
    if (form >= 5) {
        LuaVersion = TextValue::Parse<uint32_t>(fields.TakeAt(0));
        // Five fields set the id to `NONE`; a shorter head leaves the one that `Clear` has set.
        GameID = form >= 6 ? static_cast<GAME_ID>(TextValue::Parse<int>(fields[0])) : GAME_ID::NONE;
    }
}

bool UEUpdateVersion::SaveFileHead(const Ref<UETextFile>& file, bool buildbundle) {
    if (!file)
        return false;
    // 0 means that the scripts gave no number; the loaded `LuaVersion` is written then.
    const uint32_t sourceVersion = buildbundle ? GetLuaVersion(RUDavadoFileUtil::LUA_GAME_VERSION()) : 0;
    std::string head = FormatHead(sourceVersion != 0 ? sourceVersion : LuaVersion);
    if (GameID != GAME_ID::NONE)
        head += fmt::format(" {}", static_cast<int>(GameID));
    file->WriteLine(head);
    return true;
}

bool UEUpdateVersion::LoadAssetItem(const Ref<UETextFile>& file, uint32_t version, int mask, int gameid) {
    const int typeMask = mask == -1 ? UEBundle::GetBundleMask() : UEBundle::GetBundleVersionMask(mask);
    return ReadItems(file, version, typeMask, gameid);
}

uint32_t UEUpdateVersion::GetLuaVersion(const std::string& filepath) const {
    try {
        RUDavadoFileUtil::SetFileAttributes(filepath);
        for (const std::string& line : Text::SplitLines(RUDavadoFileUtil::ReadText(filepath))) {
            // The first line with the name decides. If its rest is no number, the exception leads
            // to 0 and no later line is tried.
            if (Text::Contains(line, "GameVersion"))
                return TextValue::Parse<uint32_t>(Text::Replace(Text::Replace(line, "GameVersion = ", ""), ";", ""));
        }
    } catch (const std::exception& error) {
        UELogMan::LogError(fmt::format("LuaVersion  Exception  {}", error.what()));
    }
    return 0;
}

bool UEUpdateVersion::IsFileCopyLess(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2) {
    // The qualified call uses the base rule even if the class of `ver1` overrides it.
    return ver1->UEVersionBase::CanFileCopyByVersion(ver2);
}

bool UEUpdateVersion::IsMultiLarge(const Ref<UEVersionBase>& ver1, const Ref<UEVersionBase>& ver2) {
    if (ver1->GameID != ver2->GameID) {
        UELogMan::LogMsg(fmt::format("IsMultiLarge: ver1.GameID {} ver2.GameID: {} RUDavadoUtil.IsDiffGameID(): {}",
                                     EnumName(ver1->GameID), EnumName(ver2->GameID),
                                     Text::ToString(RUDavadoUtil::IsDiffGameID())));
        return false;
    }
    // Strictly larger: equal versions give false.
    if (!IsLarge(ver1, ver2))
        return false;
    if (ver1->SepVersion != ver2->SepVersion)
        UELogMan::LogMsg(
            fmt::format("IsMultiLarge: ver1.SepVersion {} ver2.SepVersion: {}", ver1->SepVersion, ver2->SepVersion));
    else
        UELogMan::LogMsg(fmt::format("IsMultiLarge: ver1.Version {} ver2.Version: {}", ver1->Version, ver2->Version));
    return true;
}

} // namespace UE::Update
