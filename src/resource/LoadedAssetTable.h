#pragma once

#include "resource/UEAsset.h"

#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace RUDavado {

/// An asset manager's records by asset name, walked in the order they were filed. Requests for loaded assets look a
/// name up here many times a frame among thousands of names, so the index is one compact array of entry and record
/// addresses (open addressing, linear probing, at most half full), and each entry carries its name's hash: a hit
/// reads one line of the index, then the entry and the record side by side, whatever the number of names. Entries never
/// move, so only removing one invalidates it; a walk sees the entries filed during it. The manager that owns the table
/// owns it whole. Main thread only.
class LoadedAssetTable {
public:
    using Entry = std::pair<const std::string, Ref<UEAsset>>;

private:
    struct Node {
        size_t hash;
        Node* next;
        Node* prev;
        Entry entry;
    };

public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        Iterator() = default;
        explicit Iterator(const Node* node) : mNode(node) {}
        reference operator*() const { return mNode->entry; }
        pointer operator->() const { return &mNode->entry; }
        Iterator& operator++() {
            mNode = mNode->next;
            return *this;
        }
        Iterator operator++(int) {
            const Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const Node* mNode = nullptr;
    };

    LoadedAssetTable() = default;
    LoadedAssetTable(LoadedAssetTable&& other) noexcept;
    LoadedAssetTable& operator=(LoadedAssetTable&& other) noexcept;
    LoadedAssetTable(const LoadedAssetTable&) = delete;
    LoadedAssetTable& operator=(const LoadedAssetTable&) = delete;
    ~LoadedAssetTable();

    int Count() const { return mCount; }
    bool empty() const { return mCount == 0; }
    bool Contains(std::string_view name) const { return FindNode(name) != nullptr; }
    /// The record filed under `name`, or null. It stays valid until the table changes.
    UEAsset* Find(std::string_view name) const;
    /// A reference of its own to the record under `name`, or null.
    Ref<UEAsset> ValueOr(std::string_view name) const;
    /// Files `record` under `name`, in the place of the one filed there before, if any.
    void Set(const std::string& name, Ref<UEAsset> record);
    /// Answers false when nothing was filed under `name`.
    bool Remove(std::string_view name);
    void Clear();
    List<Ref<UEAsset>> Values() const;

    Iterator begin() const { return Iterator(mFirst); }
    Iterator end() const { return Iterator(); }

private:
    static size_t Hash(std::string_view name);
    /// The index slot of `name`'s entry, or -1.
    ptrdiff_t FindSlot(std::string_view name, size_t hash) const;
    Node* FindNode(std::string_view name) const;
    void Place(Node* node);
    void Grow();
    /// Empties the index slot, moving up the entries after it that would no longer be reached.
    void Vacate(size_t slot);
    /// Destroys the entries from `first` on, after the table has let them go.
    static void Destroy(Node* first);
    void Swap(LoadedAssetTable& other) noexcept;

    /// A slot holds the record besides the entry, so that a request reaches the record while the name is compared.
    struct Slot {
        Node* node = nullptr;
        UEAsset* record = nullptr;
    };

    /// A power of two, or empty.
    std::vector<Slot> mSlots;
    Node* mFirst = nullptr;
    Node* mLast = nullptr;
    int mCount = 0;
};

} // namespace RUDavado
