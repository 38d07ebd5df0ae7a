#pragma once

#include "update/manifest/UEAssetItem.h"

namespace UE::Update {

/// The files that an unfinished update has downloaded and verified. It is saved after each one, so that the next run
/// fetches only the rest. Owned by an updater; main thread only.
///
/// The file has the two versions, the count, and a line "path:md5" for each file. A file whose download has begun and
/// whose arrival is not yet recorded has, in place of its digest, the mark `BEING_REPLACED` and the digest that is
/// being fetched; no manifest item has such a digest, so the entry never counts as fetched.
class UEUpdateProgress : public Object {
public:
    // Kept for the file's sake; nothing is decided by them.
    int VerFrom = 0;
    int VerTo = 0;

    /// A path that is recorded already keeps its place and takes the new digest.
    void AddItem(const std::string& assetpath, const std::string& md5);
    Ref<UEAssetItem> FindItem(const std::string& assetpath) const;
    /// For a recorded file that is no longer there.
    void RemoveItem(const std::string& assetpath);
    bool IsAssetUpdated(const std::string& assetpath, const std::string& md5) const;
    /// Records that the file at `assetpath` is about to be replaced by a download of digest `md5`. A path already
    /// recorded as fetched is noted anew.
    void NoteBeingReplaced(const std::string& assetpath, const std::string& md5);
    /// Whether the path was noted so, also by an older updater, which noted no digest.
    bool IsBeingReplaced(const std::string& assetpath) const;
    /// The digest that was being fetched for such a path; empty when the note names none.
    std::string DigestBeingFetched(const std::string& assetpath) const;
    /// In the order they were recorded.
    List<Ref<UEAssetItem>> Items() const;
    int Count() const;
    /// A failure leaves the old file as it was.
    bool SaveProgress(const std::string& filepath) const;
    /// A missing or malformed file leaves the record empty. One with too few lines gives those it has.
    bool LoadProgress(const std::string& filepath);
    void Clear();
    void Reset();

    static constexpr char BEING_REPLACED[] = "+";

private:
    bool Read(UETextFile& file);

    OrderedMap<std::string, Ref<UEAssetItem>> mItems;
};

} // namespace UE::Update
