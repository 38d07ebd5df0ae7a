#include "update/manifest/UEUpdateProgress.h"

#include "core/UELogMan.h"
#include "files/UETextFile.h"
#include "host/text/Text.h"
#include "update/manifest/TextFileReplacement.h"

namespace UE::Update {

void UEUpdateProgress::AddItem(const std::string& assetpath, const std::string& md5) {
    if (assetpath.empty())
        return;
    Ref<UEAssetItem>& item = mItems[assetpath];
    if (!item)
        item = New<UEAssetItem>();
    item->AssetPath = assetpath;
    item->MD5 = md5;
}

Ref<UEAssetItem> UEUpdateProgress::FindItem(const std::string& assetpath) const {
    return mItems.ValueOr(assetpath);
}

void UEUpdateProgress::RemoveItem(const std::string& assetpath) {
    mItems.Remove(assetpath);
}

bool UEUpdateProgress::IsAssetUpdated(const std::string& assetpath, const std::string& md5) const {
    const Ref<UEAssetItem> item = FindItem(assetpath);
    return item && item->MD5 == md5;
}

void UEUpdateProgress::NoteBeingReplaced(const std::string& assetpath, const std::string& md5) {
    AddItem(assetpath, BEING_REPLACED + md5);
}

bool UEUpdateProgress::IsBeingReplaced(const std::string& assetpath) const {
    // An older updater noted a download that had begun with an empty digest.
    const Ref<UEAssetItem> item = FindItem(assetpath);
    return item && (item->MD5.empty() || item->MD5.starts_with(BEING_REPLACED));
}

std::string UEUpdateProgress::DigestBeingFetched(const std::string& assetpath) const {
    if (!IsBeingReplaced(assetpath))
        return {};
    const std::string& noted = FindItem(assetpath)->MD5;
    return noted.empty() ? noted : noted.substr(std::size(BEING_REPLACED) - 1);
}

List<Ref<UEAssetItem>> UEUpdateProgress::Items() const {
    List<Ref<UEAssetItem>> items;
    for (const auto& [path, item] : mItems)
        items.Add(item);
    return items;
}

int UEUpdateProgress::Count() const {
    return static_cast<int>(mItems.Count());
}

bool UEUpdateProgress::SaveProgress(const std::string& filepath) const {
    try {
        return ReplaceTextFile(filepath, [this](const Ref<UETextFile>& file) {
            file->WriteLine(fmt::format("{} {}", VerFrom, VerTo));
            file->WriteLine(Text::ToString(mItems.Count()));
            for (const auto& [path, item] : mItems)
                file->WriteLine(path + ":" + item->MD5);
        });
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

bool UEUpdateProgress::LoadProgress(const std::string& filepath) {
    Clear();
    const auto file = New<UETextFile>();
    try {
        if (file->OpenRead(filepath) && Read(*file))
            return true;
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    Clear();
    return false;
}

bool UEUpdateProgress::Read(UETextFile& file) {
    const List<std::string> versions = Text::Split(file.ReadLine().value_or(""), ' ');
    if (versions.Count() != 2)
        return false;
    const std::optional<int> from = Text::ParseInt(versions[0]);
    const std::optional<int> to = Text::ParseInt(versions[1]);
    const std::optional<int> count = Text::ParseInt(file.ReadLine().value_or(""));
    if (!from || !to || !count)
        return false;
    VerFrom = *from;
    VerTo = *to;

    for (int i = 0; i < *count && !file.Reader->AtEnd(); ++i) {
        const std::string line = file.ReadLine().value_or("");
        if (line.empty())
            continue;
        const List<std::string> pathAndDigest = Text::Split(line, ':');
        if (pathAndDigest.Count() != 2)
            return false;
        AddItem(pathAndDigest[0], pathAndDigest[1]);
    }
    return true;
}

void UEUpdateProgress::Clear() {
    VerFrom = 0;
    VerTo = 0;
    mItems.Clear();
}

void UEUpdateProgress::Reset() {
    Clear();
}

} // namespace UE::Update
