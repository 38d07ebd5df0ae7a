#pragma once

#include "resource/UEAsset.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>

namespace RUDavado {

class LineBlocks;

/// An asset manager's records by asset name, walked in the order they were filed. Requests for loaded assets look a
/// name up here many times a frame among thousands of names, so a hit touches as few lines and pages as it can. The
/// index is one array of slots of a line each (open addressing, linear probing, at most half full). A slot holds a
/// few bits of the name's hash, so that a probe passes most other names at a glance; a name of up to 39 bytes
/// itself, so that its look-up reads no entry, where a longer one is compared in its entry; and the addresses of the
/// entry, of the record and of the record's object, so that the last two are asked for at once. An entry keeps its
/// hash, its record and its name's bytes on one line (names of up to 40 bytes), and entries lie side by side in
/// blocks of the table's own. Large indexes and blocks ask the system for large pages, on which those of the names in
/// use share a few address translations. Entries never move, so only removing one invalidates it; a walk sees the
/// entries filed during it. The manager that owns the table owns it whole. Main thread only.
class LoadedAssetTable {
    struct Node;

public:
    /// What a walk sees of one filed record. Both refer into the table, and hold only until the entry is removed.
    struct Entry {
        std::string_view first;
        const Ref<UEAsset>& second;
    };

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using reference = Entry;

        Iterator() = default;
        explicit Iterator(const Node* node) : mNode(node) {}
        Entry operator*() const;
        Iterator& operator++();
        Iterator operator++(int) {
            const Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const Node* mNode = nullptr;
    };

    LoadedAssetTable();
    LoadedAssetTable(LoadedAssetTable&& other) noexcept;
    LoadedAssetTable& operator=(LoadedAssetTable&& other) noexcept;
    LoadedAssetTable(const LoadedAssetTable&) = delete;
    LoadedAssetTable& operator=(const LoadedAssetTable&) = delete;
    ~LoadedAssetTable();

    int Count() const { return mCount; }
    bool empty() const { return mCount == 0; }
    bool Contains(std::string_view name) const { return FindSlot(name, Hash(name)) >= 0; }
    /// The record filed under `name`, or null. It stays valid until the table changes.
    UEAsset* Find(std::string_view name) const;
    /// A reference of its own to the record under `name`, or null.
    Ref<UEAsset> ValueOr(std::string_view name) const;
    /// Files `record` under `name`, in the place of the one filed there before, if any.
    void Set(std::string_view name, Ref<UEAsset> record);
    /// Answers false when nothing was filed under `name`.
    bool Remove(std::string_view name);
    void Clear();
    List<Ref<UEAsset>> Values() const;

    Iterator begin() const { return Iterator(mFirst); }
    Iterator end() const { return Iterator(); }

private:
    /// Entries start lines, which leaves the low bits of their address for bits of their hash. The object's address
    /// is the one it had when the record was filed: only read ahead, never followed. A slot fills one line, and
    /// holds a name of up to `kNameInSlot` bytes itself, so that a look-up of such a name reads no entry.
    struct Slot {
        static constexpr size_t kNameInSlot = 39;
        /// The length of a name that lies only in its entry.
        static constexpr uint8_t kNameInEntry = 0xff;

        uintptr_t taggedNode = 0;
        UEAsset* record = nullptr;
        const void* objectHint = nullptr;
        uint8_t length = 0;
        char name[kNameInSlot] = {};
    };

    static size_t Hash(std::string_view name);
    static uintptr_t Tag(size_t hash);
    static Node* NodeOf(const Slot& slot);
    /// The index slot of `name`'s entry, or -1.
    ptrdiff_t FindSlot(std::string_view name, size_t hash) const;
    void Place(Node* node);
    void Grow();
    /// Empties the index slot, moving up the entries after it that would no longer be reached.
    void Vacate(size_t slot);
    /// Destroys the entries from `first` on, after the table has let them go.
    static void Destroy(Node* first, LineBlocks* pool);
    void Swap(LoadedAssetTable& other) noexcept;

    /// Where the entries lie; made with the first.
    std::unique_ptr<LineBlocks> mPool;
    /// A power of two of slots, or none.
    Slot* mSlots = nullptr;
    size_t mSlotCount = 0;
    Node* mFirst = nullptr;
    Node* mLast = nullptr;
    int mCount = 0;
};

} // namespace RUDavado
