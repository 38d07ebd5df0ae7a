/*
 * Registers enabled renderers as densely packed cull records and answers whether a renderer was in
 * view. Visibility comes from two sources: the frame number that culling writes into a renderer,
 * and bits that cameras reusing their last result mark by record place. Those bits hold only while
 * no record moves, so enabling and disabling first settle them into the renderers. Materials and
 * property blocks are copied for one renderer on demand.
 */
#include "host/render/Renderer.h"

#include "host/render/Graphics.h"
#include "host/render/Material.h"
#include "host/render/PropertyBlock.h"

#include <bit>
#include <limits>

namespace Host {

namespace {

std::vector<CullRecord> running;
uint64_t enableCount = 0;
uint64_t recordMoves = 0;

/// Which records the cameras that took what their last culling found marked in view in frame `stillFrame`, a bit each
/// by their place in `running` while `recordMoves` was `stillMoves`: their renderers are in view in that frame too.
std::vector<uint64_t> stillInView;
uint64_t stillFrame = CullRecord::kNever;
uint64_t stillMoves = 0;
constexpr size_t kBitsPerWord = 64;

bool FoundAsLastTime(size_t slot, uint64_t frame) {
    // Slot 70 is bit 6 of word 1. The move count must match, or the bit may belong to another
    // renderer.
    return stillFrame == frame && stillMoves == recordMoves && slot / kBitsPerWord < stillInView.size() &&
           (stillInView[slot / kBitsPerWord] >> slot % kBitsPerWord & 1) != 0;
}

} // namespace

Viewpoint Viewpoint::FromView(const Matrix4x4& view, bool orthographic) {
    // The inverse view matrix leads from view space to the world. View space looks along its
    // negative z, hence `Back` for the forward axis; normalizing removes any scale.
    const Matrix4x4 toWorld = view.Inverse();
    const auto axis = [&](const Vector3& local) { return toWorld.MultiplyVector(local).Normalized(); };
    return {toWorld.Position(), axis(Vector3::Right()), axis(Vector3::Up()), axis(Vector3::Back()), orthographic};
}

Ref<Material> Renderer::SharedMaterial() const {
    return materials.empty() ? nullptr : materials[0];
}

void Renderer::SharedMaterial(const Ref<Material>& material) {
    if (materials.empty())
        materials.Add(material);
    else
        materials[0] = material;
}

Ref<Material> Renderer::OwnMaterial() {
    return materials.empty() ? nullptr : MakeOwn(0);
}

List<Ref<Material>> Renderer::OwnMaterials() {
    for (int slot = 0; slot < materials.Count(); ++slot)
        MakeOwn(slot);
    return materials;
}

Ref<Material> Renderer::MakeOwn(int slot) {
    Ref<Material>& material = materials[slot];
    // A material already in the list is this renderer's copy and is kept. Null slots stay null.
    if (material && !mOwnMaterials.Contains(material)) {
        material = material->Copy();
        // Forgets copies that are gone, so that replacing materials again and again does not grow
        // the list.
        mOwnMaterials.RemoveAll([](const Weak<Material>& own) { return !own; });
        mOwnMaterials.Add(material);
    }
    return material;
}

void Renderer::GetPropertyBlock(PropertyBlock& block) const {
    if (mOverrides)
        block = *mOverrides;
    else
        block.Clear();
}

void Renderer::SetPropertyBlock(const Ref<PropertyBlock>& block) {
    // Whether it has one is part of what cameras keep for a view that stands; the values they read as they draw.
    FieldChanges::Note();
    if (!mOverrides)
        mOverrides = New<PropertyBlock>();
    if (block)
        *mOverrides = *block;
    else
        mOverrides->Clear();
}

const PropertyBlock* Renderer::NonEmptyOverrides() const {
    // Must be called only when there is a block, as `Overrides` makes sure.
    return mOverrides->IsEmpty() ? nullptr : mOverrides.Get();
}

bool Renderer::IsVisible() const {
    const uint64_t frame = Graphics::FrameNumber();
    return IsActiveAndEnabled() &&
           (mLastVisibleFrame == frame || (mRunningSlot && FoundAsLastTime(*mRunningSlot, frame)));
}

void Renderer::FoundInViewAsLastTime(const std::vector<uint64_t>& inView, uint64_t frame) {
    // The first camera of a frame, or the first after records moved, replaces the old marks; later
    // ones add theirs, so a renderer counts as seen if any of them saw it.
    if (stillFrame != frame || stillMoves != recordMoves || stillInView.size() != inView.size()) {
        stillInView.assign(inView.begin(), inView.end());
        stillFrame = frame;
        stillMoves = recordMoves;
        return;
    }
    for (size_t word = 0; word < inView.size(); ++word)
        stillInView[word] |= inView[word];
}

void Renderer::SettleFoundAsLastTime() {
    if (stillFrame == Graphics::FrameNumber() && stillMoves == recordMoves) {
        for (size_t word = 0; word < stillInView.size(); ++word) {
            // Each round clears the lowest set bit: binary 1010 yields slots 1 and 3 of its word.
            for (uint64_t bits = stillInView[word]; bits != 0; bits &= bits - 1) {
                const size_t slot = word * kBitsPerWord + std::countr_zero(bits);
                if (slot < running.size())
                    running[slot].renderer->FoundInView(stillFrame);
            }
        }
    }
    // Retires the marks, whose places are about to go stale.
    stillFrame = CullRecord::kNever;
}

std::vector<CullRecord>& Renderer::CullRecords() {
    return running;
}

uint64_t Renderer::CullRecordMoves() {
    return recordMoves;
}

void Renderer::OnEnable() {
    if (mRunningSlot)
        return;
    // Stored as an offset from the renderer's start, with 0 for none. The check precedes every
    // change, so a throw leaves nothing registered.
    const ptrdiff_t boundsMeshAt =
        mBoundsMesh ? reinterpret_cast<const char*>(mBoundsMesh) - reinterpret_cast<const char*>(this) : 0;
    // A kind's mesh lies within the renderer, near its start.
    if (boundsMeshAt < 0 || boundsMeshAt > std::numeric_limits<uint16_t>::max())
        throw Error("a renderer's bounds mesh must be a field of its own");
    SettleFoundAsLastTime();
    mRunningSlot = running.size();
    mEnableSequence = ++enableCount;
    ++recordMoves;
    running.push_back(
        {.renderer = this, .boundsMeshAt = static_cast<uint16_t>(boundsMeshAt), .transform = &OwnTransform()});
}

void Renderer::OnDisable() {
    if (!mRunningSlot)
        return;
    // Must come before the swap below, or the last record's renderer would lose its mark or take
    // over this one's.
    SettleFoundAsLastTime();
    const size_t slot = *mRunningSlot;
    ++recordMoves;
    // The last record fills the gap: of 5 records, removing slot 1 moves record 4 there and tells
    // its renderer. When this record is itself the last, that writes its own slot, so the reset
    // must come after.
    running[slot] = running.back();
    running[slot].renderer->mRunningSlot = slot;
    running.pop_back();
    mRunningSlot.reset();
}

} // namespace Host
