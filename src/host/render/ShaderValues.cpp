/*
 * Stores shader values as three short lists of id and value pairs, for vectors, matrices and
 * textures. The overloads by name turn the name into an id and go on to those by id, and scalars
 * and colours end up in the vector list. Every write ends in `Changed`, which gives the object a
 * new stamp, so caches can compare stamps instead of values.
 */
#include "host/render/ShaderValues.h"

#include "host/render/ShaderNames.h"
#include "host/render/Texture.h"

#include <cstring>

namespace Host {

namespace {

/// A linear search: there are seldom more than a dozen.
template <class Slots>
auto* FindIn(Slots& slots, int id) {
    const auto found = std::find_if(slots.begin(), slots.end(), [id](const auto& slot) { return slot.first == id; });
    return found == slots.end() ? nullptr : &found->second;
}

// An overwritten value keeps its place in the list, so the order is that of first setting.
// `SameValues` and `HashValues` both go by that order.
template <class T>
void Store(std::vector<std::pair<int, T>>& slots, int id, const T& value) {
    if (T* existing = FindIn(slots, id))
        *existing = value;
    else
        slots.emplace_back(id, value);
}

// Compares bits, not numbers: 0.0 and -0.0 count as different, while a NaN equals another with the
// same bits. That keeps it in step with `MixBits`.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

uint64_t Mix(uint64_t hash, uint64_t word) {
    return ShaderValues::MixHash(hash, word);
}

template <class T>
uint64_t MixBits(uint64_t hash, const T& value) {
    static_assert(sizeof(T) % sizeof(uint32_t) == 0);
    std::array<uint32_t, sizeof(T) / sizeof(uint32_t)> words;
    std::memcpy(words.data(), &value, sizeof(T));
    for (const uint32_t word : words)
        hash = Mix(hash, word);
    return hash;
}

int TilingId(const std::string& textureName) {
    return ShaderNames::TilingIdOf(ShaderNames::IdOf(textureName));
}

} // namespace

// Unlike the copy constructor this takes a new stamp, even where the values happen to be equal.
// `mCountsChanges` is left alone, as it belongs to the kind of object and not to its values.
ShaderValues& ShaderValues::operator=(const ShaderValues& other) {
    mVectors = other.mVectors;
    mMatrices = other.mMatrices;
    mTextures = other.mTextures;
    Changed();
    return *this;
}

bool ShaderValues::SameValues(const ShaderValues& other) const {
    const auto same = [](const auto& a, const auto& b, auto sameValue) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const auto& x, const auto& y) {
            return x.first == y.first && sameValue(x.second, y.second);
        });
    };
    return same(mVectors, other.mVectors, SameBits<Vector4>) && same(mMatrices, other.mMatrices, SameBits<Matrix4x4>) &&
           same(mTextures, other.mTextures, [](const Ref<Texture>& a, const Ref<Texture>& b) { return a == b; });
}

// Textures are hashed by address, so the result means something only within this process and while
// the textures live. Different values can share a hash; `SameValues` settles whether they are
// really equal.
uint64_t ShaderValues::HashValues(uint64_t hash) const {
    for (const auto& [id, value] : mVectors)
        hash = MixBits(Mix(hash, id), value);
    for (const auto& [id, value] : mMatrices)
        hash = MixBits(Mix(hash, id), value);
    for (const auto& [id, texture] : mTextures)
        hash = Mix(Mix(hash, id), reinterpret_cast<uintptr_t>(texture.Get()));
    return hash;
}

void ShaderValues::SetFloat(const std::string& name, float value) {
    SetFloat(ShaderNames::IdOf(name), value);
}

float ShaderValues::GetFloat(const std::string& name) const {
    return GetFloat(ShaderNames::IdOf(name));
}

void ShaderValues::SetInt(const std::string& name, int value) {
    SetInt(ShaderNames::IdOf(name), value);
}

// Integers are stored as floats, so rounding takes the nearest: 2.5 reads as 3 and -2.5 as -3.
// Beyond 16777216 not every integer survives the trip; 16777217 comes back as 16777216.
int ShaderValues::GetInt(int id) const {
    return static_cast<int>(std::lround(GetFloat(id)));
}

int ShaderValues::GetInt(const std::string& name) const {
    return GetInt(ShaderNames::IdOf(name));
}

void ShaderValues::SetVector(int id, const Vector4& value) {
    Store(mVectors, id, value);
    Changed();
}

void ShaderValues::SetVector(const std::string& name, const Vector4& value) {
    SetVector(ShaderNames::IdOf(name), value);
}

// `DefaultVector` is virtual, so a subclass decides here what an unset id reads as. The float,
// integer and colour getters pass through this too.
Vector4 ShaderValues::GetVector(int id) const {
    const Vector4* value = FindVector(id);
    return value ? *value : DefaultVector(id);
}

Vector4 ShaderValues::GetVector(const std::string& name) const {
    return GetVector(ShaderNames::IdOf(name));
}

void ShaderValues::SetColor(const std::string& name, const Color& value) {
    SetColor(ShaderNames::IdOf(name), value);
}

Color ShaderValues::GetColor(const std::string& name) const {
    return GetColor(ShaderNames::IdOf(name));
}

void ShaderValues::SetMatrix(int id, const Matrix4x4& value) {
    Store(mMatrices, id, value);
    Changed();
}

void ShaderValues::SetMatrix(const std::string& name, const Matrix4x4& value) {
    SetMatrix(ShaderNames::IdOf(name), value);
}

Matrix4x4 ShaderValues::GetMatrix(int id) const {
    const Matrix4x4* value = FindMatrix(id);
    return value ? *value : Matrix4x4();
}

Matrix4x4 ShaderValues::GetMatrix(const std::string& name) const {
    return GetMatrix(ShaderNames::IdOf(name));
}

// Null removes the slot instead of storing an empty one, so a stored texture reference starts out
// non-null and `AddIds` does not report ids that were taken away. The stamp moves even if there
// was nothing to remove.
void ShaderValues::SetTexture(int id, const Ref<Texture>& texture) {
    if (texture)
        Store(mTextures, id, texture);
    else
        std::erase_if(mTextures, [id](const auto& slot) { return slot.first == id; });
    Changed();
}

void ShaderValues::SetTexture(const std::string& name, const Ref<Texture>& texture) {
    SetTexture(ShaderNames::IdOf(name), texture);
}

Ref<Texture> ShaderValues::GetTexture(int id) const {
    return FindTexture(id);
}

Ref<Texture> ShaderValues::GetTexture(const std::string& name) const {
    return GetTexture(ShaderNames::IdOf(name));
}

// An unset tiling reads as scale (1, 1) and offset (0, 0). Setting only an offset of (0.5, 0)
// therefore stores (1, 1, 0.5, 0).
Vector4 ShaderValues::Tiling(int tilingId) const {
    const Vector4* tiling = FindVector(tilingId);
    return tiling ? *tiling : Vector4(1, 1, 0, 0);
}

// Scale and offset share one vector, so each setter reads the whole of it and writes the other
// half back unchanged.
void ShaderValues::SetTextureScale(const std::string& name, const Vector2& scale) {
    const int id = TilingId(name);
    const Vector4 tiling = Tiling(id);
    SetVector(id, {scale.x, scale.y, tiling.z, tiling.w});
}

Vector2 ShaderValues::GetTextureScale(const std::string& name) const {
    return Tiling(TilingId(name)).XY();
}

void ShaderValues::SetTextureOffset(const std::string& name, const Vector2& offset) {
    const int id = TilingId(name);
    const Vector4 tiling = Tiling(id);
    SetVector(id, {tiling.x, tiling.y, offset.x, offset.y});
}

Vector2 ShaderValues::GetTextureOffset(const std::string& name) const {
    const Vector4 tiling = Tiling(TilingId(name));
    return {tiling.z, tiling.w};
}

// The pointer leads into the list itself: setting, removing or clearing values may leave it
// dangling, so use it before the next change.
const Vector4* ShaderValues::FindVector(int id) const {
    return FindIn(mVectors, id);
}

const Matrix4x4* ShaderValues::FindMatrix(int id) const {
    return FindIn(mMatrices, id);
}

Texture* ShaderValues::FindTexture(int id) const {
    const Ref<Texture>* texture = FindIn(mTextures, id);
    return texture ? texture->Get() : nullptr;
}

bool ShaderValues::AddIds(std::span<int> ids, size_t& count) const {
    // The room is checked for all three lists before anything is written, so a refusal leaves
    // `ids` untouched too. With `count` at 3, five values and room for 7, 8 > 7 answers false.
    if (count + mVectors.size() + mMatrices.size() + mTextures.size() > ids.size())
        return false;
    const auto add = [&](const auto& slots) {
        for (const auto& slot : slots)
            ids[count++] = slot.first;
    };
    add(mVectors);
    add(mMatrices);
    add(mTextures);
    return true;
}

void ShaderValues::ClearValues() {
    mVectors.clear();
    mMatrices.clear();
    mTextures.clear();
    Changed();
}

} // namespace Host
