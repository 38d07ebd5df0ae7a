#include "resource/LoadedAssetTable.h"

#include "resource/LineBlocks.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>

namespace RUDavado {
namespace {

/// The index grows to twice its size before it is more than half full, so a probe rarely passes a second slot.
constexpr size_t kFirstSlots = 16;
/// Entries start lines, which leaves the low bits of their address, under this mask, for the top bits of their hash.
constexpr uintptr_t kTagMask = LineBlocks::kLineBytes - 1;
constexpr int kTagBits = 6;
static_assert(kTagMask == (uintptr_t{1} << kTagBits) - 1);

/// Whether the bytes that an index slot holds are `wanted`.
bool SlotHolds(const char* name, uint8_t length, std::string_view wanted) {
    return wanted.size() == length && std::memcmp(name, wanted.data(), length) == 0;
}

} // namespace

/// Hash, record and name come first, so that a look-up of a name of up to 40 bytes reads one line.
struct LoadedAssetTable::Node {
    size_t hash;
    Ref<UEAsset> record;
    uint32_t length;

    struct Order {
        Node* next = nullptr;
        Node* prev = nullptr;
    };

    static size_t OrderOffset(size_t length) {
        return (sizeof(Node) + length + alignof(Order) - 1) / alignof(Order) * alignof(Order);
    }
    static size_t BytesOf(size_t length) { return OrderOffset(length) + sizeof(Order); }
    static Node* Make(LineBlocks& pool, std::string_view name, size_t hash, Ref<UEAsset> record) {
        void* memory = pool.Take(BytesOf(name.size()));
        auto* node = new (memory) Node{hash, std::move(record), static_cast<uint32_t>(name.size())};
        std::memcpy(node + 1, name.data(), name.size());
        new (node->OrderOf()) Order();
        return node;
    }
    static void Free(LineBlocks& pool, Node* node) {
        const size_t bytes = BytesOf(node->length);
        node->~Node();
        pool.Give(node, bytes);
    }

    std::string_view Name() const { return {reinterpret_cast<const char*>(this + 1), length}; }
    Order* OrderOf() const {
        return reinterpret_cast<Order*>(reinterpret_cast<char*>(const_cast<Node*>(this)) + OrderOffset(length));
    }
};

LoadedAssetTable::Entry LoadedAssetTable::Iterator::operator*() const {
    return {mNode->Name(), mNode->record};
}

LoadedAssetTable::Iterator& LoadedAssetTable::Iterator::operator++() {
    mNode = mNode->OrderOf()->next;
    return *this;
}

LoadedAssetTable::LoadedAssetTable() = default;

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
    Destroy(std::exchange(mFirst, nullptr), mPool.get());
    LineBlocks::FreeWhole(mSlots, mSlotCount * sizeof(Slot));
}

size_t LoadedAssetTable::Hash(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

uintptr_t LoadedAssetTable::Tag(size_t hash) {
    // The top bits, since the low ones choose the slot.
    return static_cast<uintptr_t>(hash >> (sizeof(size_t) * 8 - kTagBits)) & kTagMask;
}

LoadedAssetTable::Node* LoadedAssetTable::NodeOf(const Slot& slot) {
    return reinterpret_cast<Node*>(slot.taggedNode & ~kTagMask);
}

ptrdiff_t LoadedAssetTable::FindSlot(std::string_view name, size_t hash) const {
    if (mSlotCount == 0)
        return -1;
    const size_t mask = mSlotCount - 1;
    const uintptr_t tag = Tag(hash);
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uintptr_t tagged = mSlots[slot].taggedNode;
        if (!tagged)
            return -1;
        if ((tagged & kTagMask) != tag)
            continue;
        // A hit wants the record and its object next: ask for them while the name is compared.
        const Slot& candidate = mSlots[slot];
        __builtin_prefetch(candidate.record);
        __builtin_prefetch(candidate.objectHint);
        if (candidate.length != Slot::kNameInEntry) {
            if (SlotHolds(candidate.name, candidate.length, name))
                return static_cast<ptrdiff_t>(slot);
            continue;
        }
        const Node* node = NodeOf(candidate);
        if (node->hash == hash && node->Name() == name)
            return static_cast<ptrdiff_t>(slot);
    }
}

UEAsset* LoadedAssetTable::Find(std::string_view name) const {
    const ptrdiff_t slot = FindSlot(name, Hash(name));
    return slot < 0 ? nullptr : mSlots[slot].record;
}

Ref<UEAsset> LoadedAssetTable::ValueOr(std::string_view name) const {
    const ptrdiff_t slot = FindSlot(name, Hash(name));
    return slot < 0 ? nullptr : NodeOf(mSlots[slot])->record;
}

void LoadedAssetTable::Set(std::string_view name, Ref<UEAsset> record) {
    const size_t hash = Hash(name);
    if (const ptrdiff_t slot = FindSlot(name, hash); slot >= 0) {
        // The record that was filed goes after the entry holds the new one.
        mSlots[slot].record = record.Get();
        mSlots[slot].objectHint = record ? record->ObjectAddress() : nullptr;
        const Ref<UEAsset> before = std::exchange(NodeOf(mSlots[slot])->record, std::move(record));
        return;
    }
    if (static_cast<size_t>(mCount + 1) * 2 > mSlotCount)
        Grow();
    if (!mPool)
        mPool = std::make_unique<LineBlocks>();
    Node* node = Node::Make(*mPool, name, hash, std::move(record));
    node->OrderOf()->prev = mLast;
    (mLast ? mLast->OrderOf()->next : mFirst) = node;
    mLast = node;
    ++mCount;
    Place(node);
}

void LoadedAssetTable::Place(Node* node) {
    const size_t mask = mSlotCount - 1;
    size_t slot = node->hash & mask;
    while (mSlots[slot].taggedNode)
        slot = (slot + 1) & mask;
    UEAsset* record = node->record.Get();
    Slot& filed = mSlots[slot];
    filed.taggedNode = reinterpret_cast<uintptr_t>(node) | Tag(node->hash);
    filed.record = record;
    filed.objectHint = record ? record->ObjectAddress() : nullptr;
    const std::string_view name = node->Name();
    if (name.size() > Slot::kNameInSlot) {
        filed.length = Slot::kNameInEntry;
        return;
    }
    filed.length = static_cast<uint8_t>(name.size());
    std::memcpy(filed.name, name.data(), name.size());
}

void LoadedAssetTable::Grow() {
    static_assert(sizeof(Slot) == LineBlocks::kLineBytes, "a slot fills one line");
    const size_t count = std::max(kFirstSlots, mSlotCount * 2);
    auto* slots = static_cast<Slot*>(LineBlocks::AllocateWhole(count * sizeof(Slot)));
    std::uninitialized_value_construct_n(slots, count);
    LineBlocks::FreeWhole(std::exchange(mSlots, slots), mSlotCount * sizeof(Slot));
    mSlotCount = count;
    for (Node* node = mFirst; node; node = node->OrderOf()->next)
        Place(node);
}

bool LoadedAssetTable::Remove(std::string_view name) {
    const ptrdiff_t slot = FindSlot(name, Hash(name));
    if (slot < 0)
        return false;
    Node* node = NodeOf(mSlots[slot]);
    Vacate(static_cast<size_t>(slot));
    Node::Order& order = *node->OrderOf();
    (order.prev ? order.prev->OrderOf()->next : mFirst) = order.next;
    (order.next ? order.next->OrderOf()->prev : mLast) = order.prev;
    --mCount;
    order.next = nullptr;
    Destroy(node, mPool.get());
    return true;
}

void LoadedAssetTable::Vacate(size_t slot) {
    const size_t mask = mSlotCount - 1;
    mSlots[slot] = {};
    for (size_t next = (slot + 1) & mask; mSlots[next].taggedNode; next = (next + 1) & mask) {
        // An entry may fill the hole when its own slot lies no later than the hole on its way of probes.
        const size_t home = NodeOf(mSlots[next])->hash & mask;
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
    std::fill(mSlots, mSlots + mSlotCount, Slot{});
    Destroy(first, mPool.get());
}

void LoadedAssetTable::Destroy(Node* first, LineBlocks* pool) {
    while (first)
        Node::Free(*pool, std::exchange(first, first->OrderOf()->next));
}

List<Ref<UEAsset>> LoadedAssetTable::Values() const {
    List<Ref<UEAsset>> values;
    values.reserve(mCount);
    for (const Node* node = mFirst; node; node = node->OrderOf()->next)
        values.push_back(node->record);
    return values;
}

void LoadedAssetTable::Swap(LoadedAssetTable& other) noexcept {
    std::swap(mPool, other.mPool);
    std::swap(mSlots, other.mSlots);
    std::swap(mSlotCount, other.mSlotCount);
    std::swap(mFirst, other.mFirst);
    std::swap(mLast, other.mLast);
    std::swap(mCount, other.mCount);
}

} // namespace RUDavado
