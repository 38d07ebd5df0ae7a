#include "host/object/Object.h"

#include "host/object/LargePages.h"

#include <algorithm>
#include <array>
#include <thread>

namespace Host {
namespace {

std::atomic<int64_t> gLiveObjects = 0;

/// A frame reads the anchors of many objects (every handle that it follows leads through one), so they lie packed on
/// large pages rather than each among the rest of its object's allocations.
Anchor* NewAnchor(Object* target, void* memory = LargePages::TakeSmall(sizeof(Anchor)), uint32_t count = 1) {
    return new (memory) Anchor(target, count);
}

void DeleteAnchor(Anchor* anchor) {
    anchor->~Anchor();
    LargePages::GiveSmall(anchor, sizeof(Anchor));
}

class SpinGuard {
public:
    explicit SpinGuard(std::atomic_flag& flag) : mFlag(flag) {
        while (mFlag.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~SpinGuard() { mFlag.clear(std::memory_order_release); }

private:
    std::atomic_flag& mFlag;
};

} // namespace

Object* Anchor::RetainTarget() {
    SpinGuard guard(mBusy);
    Object* target = Target();
    if (!target)
        return nullptr;
    // A count of zero means that another thread has begun to free the object.
    uint32_t count = target->mReferences.load(std::memory_order_relaxed);
    while (count != 0) {
        if (target->mReferences.compare_exchange_weak(count, count + 1, std::memory_order_acquire))
            return target;
    }
    return nullptr;
}

void Anchor::Clear() {
    SpinGuard guard(mBusy);
    mTarget.store(nullptr, std::memory_order_release);
}

void Anchor::Release() {
    if (mCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DeleteAnchor(this);
}

Object::~Object() {
    if (Anchor* anchor = mAnchor.load(std::memory_order_acquire)) {
        anchor->Clear();
        anchor->Release();
    }
}

void Object::ReleaseReference() const {
    if (mReferences.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (Anchor* anchor = mAnchor.load(std::memory_order_acquire))
        anchor->Clear();
    mReferences.store(kUnowned, std::memory_order_relaxed);
    gLiveObjects.fetch_sub(1, std::memory_order_relaxed);
    delete this;
}

Anchor* Object::GetAnchor() const {
    Anchor* anchor = mAnchor.load(std::memory_order_acquire);
    if (anchor)
        return anchor;
    Anchor* made = NewAnchor(mDestroyed ? nullptr : const_cast<Object*>(this));
    if (mAnchor.compare_exchange_strong(anchor, made, std::memory_order_acq_rel))
        return made;
    DeleteAnchor(made);
    return anchor;
}

void Object::AnchorsFor(Object* const* objects, size_t count, Anchor** anchors) {
    constexpr size_t kAtOnce = 64;
    for (size_t first = 0; first < count; first += kAtOnce) {
        const size_t last = std::min(count, first + kAtOnce);
        // The anchors that there are were made with their objects, and are counted below with a locked instruction
        // each, which waits for its anchor: all are asked for first, so that they arrive together.
        size_t wanted = 0;
        for (size_t index = first; index < last; ++index) {
            const Object* object = objects[index];
            anchors[index] = object ? object->mAnchor.load(std::memory_order_acquire) : nullptr;
            if (anchors[index])
                __builtin_prefetch(anchors[index], 1);
            else if (object)
                ++wanted;
        }
        std::array<void*, kAtOnce> pieces;
        LargePages::TakeSmall(sizeof(Anchor), pieces.data(), wanted);
        size_t used = 0;
        for (size_t index = first; index < last; ++index) {
            Object* object = objects[index];
            if (!anchors[index]) {
                // A reference to nothing is empty, as a weak reference made from null is.
                if (!object)
                    continue;
                // One count for the object and one for the reference; none but this thread sees it before it is in.
                Anchor* made = NewAnchor(object->mDestroyed ? nullptr : object, pieces[used++], 2);
                Anchor* found = nullptr;
                if (object->mAnchor.compare_exchange_strong(found, made, std::memory_order_acq_rel)) {
                    anchors[index] = made;
                    continue;
                }
                // Listed twice, or anchored meanwhile on another thread.
                DeleteAnchor(made);
                anchors[index] = found;
            }
            anchors[index]->Retain();
        }
    }
}

void Object::FinishConstruction() {
    gLiveObjects.fetch_add(1, std::memory_order_relaxed);
    mReferences.fetch_sub(kUnowned - 1, std::memory_order_relaxed);
    try {
        OnConstructed();
    } catch (...) {
        ReleaseReference();
        throw;
    }
}

int64_t Object::LiveObjectCount() {
    return gLiveObjects.load(std::memory_order_relaxed);
}

void Object::MarkDestroyed() {
    mDestroyed = true;
    if (Anchor* anchor = mAnchor.load(std::memory_order_acquire))
        anchor->Clear();
}

} // namespace Host
