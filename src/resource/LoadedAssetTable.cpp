#include "resource/LoadedAssetTable.h"

#include <functional>

namespace RUDavado {
namespace {

/// The index grows to twice its size before it is more than half full, so a probe rarely passes a second slot.
constexpr size_t kFirstSlots = 16;

} // namespace

LoadedAssetTable::LoadedAssetTable(LoadedAssetTable&& other) noexcept {
    Swap(other);
}

LoadedAssetTable& LoadedAssetTable::operator=(LoadedAssetTable&& other) noexcept {
    // What this table held goes only once both tables are whole, since a record's release may look at them.
    LoadedAssetTable before(std::move(*this));
    Swap(other);
    return *this;
}

LoadedAssetTable::~LoadedAssetTable() {
    Destroy(std::exchange(mFirst, nullptr));
}

size_t LoadedAssetTable::Hash(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

ptrdiff_t LoadedAssetTable::FindSlot(std::string_view name, size_t hash) const {
    if (mSlots.empty())
        return -1;
    const size_t mask = mSlots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Node* node = mSlots[slot].node;
        if (!node)
            return -1;
        if (node->hash == hash && node->entry.first == name)
            return static_cast<ptrdiff_t>(slot);
    }
}

LoadedAssetTable::Node* LoadedAssetTable::FindNode(std::string_view name) const {
    const ptrdiff_t slot = FindSlot(name, Hash(name));
    return slot < 0 ? nullptr : mSlots[slot].node;
}

UEAsset* LoadedAssetTable::Find(std::string_view name) const {
    const ptrdiff_t slot = FindSlot(name, Hash(name));
    return slot < 0 ? nullptr : mSlots[slot].record;
}

Ref<UEAsset> LoadedAssetTable::ValueOr(std::string_view name) const {
    const Node* node = FindNode(name);
    return node ? node->entry.second : nullptr;
}

void LoadedAssetTable::Set(const std::string& name, Ref<UEAsset> record) {
    const size_t hash = Hash(name);
    if (const ptrdiff_t slot = FindSlot(name, hash); slot >= 0) {
        // The record that was filed goes after the entry holds the new one.
        mSlots[slot].record = record.Get();
        const Ref<UEAsset> before = std::exchange(mSlots[slot].node->entry.second, std::move(record));
        return;
    }
    if (static_cast<size_t>(mCount + 1) * 2 > mSlots.size())
        Grow();
    auto* node = new Node{hash, nullptr, mLast, Entry(name, std::move(record))};
    (mLast ? mLast->next : mFirst) = node;
    mLast = node;
    ++mCount;
    Place(node);
}

void LoadedAssetTable::Place(Node* node) {
    const size_t mask = mSlots.size() - 1;
    size_t slot = node->hash & mask;
    while (mSlots[slot].node)
        slot = (slot + 1) & mask;
    mSlots[slot] = {node, node->entry.second.Get()};
}

void LoadedAssetTable::Grow() {
    std::vector<Slot> slots(std::max(kFirstSlots, mSlots.size() * 2));
    mSlots.swap(slots);
    for (Node* node = mFirst; node; node = node->next)
        Place(node);
}

bool LoadedAssetTable::Remove(std::string_view name) {
    const ptrdiff_t slot = FindSlot(name, Hash(name));
    if (slot < 0)
        return false;
    Node* node = mSlots[slot].node;
    Vacate(static_cast<size_t>(slot));
    (node->prev ? node->prev->next : mFirst) = node->next;
    (node->next ? node->next->prev : mLast) = node->prev;
    --mCount;
    node->next = nullptr;
    Destroy(node);
    return true;
}

void LoadedAssetTable::Vacate(size_t slot) {
    const size_t mask = mSlots.size() - 1;
    mSlots[slot] = {};
    for (size_t next = (slot + 1) & mask; mSlots[next].node; next = (next + 1) & mask) {
        // An entry may fill the hole when its own slot lies no later than the hole on its way of probes.
        const size_t home = mSlots[next].node->hash & mask;
        if (((next - home) & mask) >= ((next - slot) & mask)) {
            mSlots[slot] = std::exchange(mSlots[next], {});
            slot = next;
        }
    }
}

void LoadedAssetTable::Clear() {
    Node* first = std::exchange(mFirst, nullptr);
    mLast = nullptr;
    mCount = 0;
    std::fill(mSlots.begin(), mSlots.end(), Slot{});
    Destroy(first);
}

void LoadedAssetTable::Destroy(Node* first) {
    while (first)
        delete std::exchange(first, first->next);
}

List<Ref<UEAsset>> LoadedAssetTable::Values() const {
    List<Ref<UEAsset>> values;
    values.reserve(mCount);
    for (const Node* node = mFirst; node; node = node->next)
        values.push_back(node->entry.second);
    return values;
}

void LoadedAssetTable::Swap(LoadedAssetTable& other) noexcept {
    mSlots.swap(other.mSlots);
    std::swap(mFirst, other.mFirst);
    std::swap(mLast, other.mLast);
    std::swap(mCount, other.mCount);
}

} // namespace RUDavado
