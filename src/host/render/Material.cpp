/*
 * Holds a shader together with the values, keywords and queue to draw it with, and answers whether
 * two materials draw alike. Names of keywords and properties are turned into ids, and questions
 * about passes, queue or declared properties go to the shader, with a fallback when there is none.
 * Changes call `Changed()`, because the cached hash and the cached comparison are trusted only
 * while the stamp stays the same. A new setter that leaves out that call would let stale answers
 * through.
 */
#include "host/render/Material.h"

#include "host/render/Shader.h"
#include "host/render/ShaderFile.h"
#include "host/render/ShaderNames.h"
#include "host/render/Texture.h"

namespace Host {

namespace {

constexpr char kMainTexture[] = "_MainTex";
constexpr char kMainColor[] = "_Color";

} // namespace

Material::Material(const Ref<Shader>& shader) : ShaderValues(true), mShader(shader) {
    Name(ShaderName());
}

Ref<Material> Material::Copy() const {
    return New<Material>(*this);
}

void Material::CopyPropertiesFrom(const Material& other) {
    // Assigns only the base part, so the name and the shader stay as they are.
    ShaderValues::operator=(other);
    mKeywords = other.mKeywords;
    mRenderQueue = other.mRenderQueue;
    Changed();
}

std::string Material::ShaderName() const {
    return mShader ? mShader->ShaderName() : "";
}

int Material::PassCount() const {
    return mShader ? mShader->PassCount() : 0;
}

int Material::RenderQueue() const {
    // Zero is a queue like any other; only negative values fall through to the shader.
    if (mRenderQueue >= 0)
        return mRenderQueue;
    return mShader ? mShader->RenderQueue() : kOpaqueQueue;
}

bool Material::HasProperty(int id) const {
    return mShader && mShader->File().FindProperty(id);
}

bool Material::HasProperty(const std::string& name) const {
    return HasProperty(ShaderNames::IdOf(name));
}

Ref<Texture> Material::MainTexture() const {
    return GetTexture(kMainTexture);
}

void Material::MainTexture(const Ref<Texture>& texture) {
    SetTexture(kMainTexture, texture);
}

Color Material::MainColor() const {
    return GetColor(kMainColor);
}

void Material::MainColor(const Color& color) {
    SetColor(kMainColor, color);
}

void Material::SetKeyword(const std::string& keyword, bool enabled) {
    const int id = ShaderNames::IdOf(keyword);
    if (!enabled)
        mKeywords.Remove(id);
    else if (!mKeywords.Contains(id))
        mKeywords.Add(id);
    Changed();
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return mKeywords.Contains(ShaderNames::IdOf(keyword));
}

List<std::string> Material::Keywords() const {
    List<std::string> keywords;
    for (const int id : mKeywords)
        keywords.Add(ShaderNames::NameOf(id));
    return keywords;
}

void Material::Keywords(const List<std::string>& keywords) {
    mKeywords.Clear();
    Changed();
    for (const std::string& keyword : keywords)
        EnableKeyword(keyword);
}

Vector4 Material::DefaultVector(int id) const {
    const ShaderFile::Property* property = mShader ? mShader->File().FindProperty(id) : nullptr;
    if (!property)
        return {};
    const auto& [x, y, z, w] = property->value;
    return {x, y, z, w};
}

void Material::OnUnload() {
    ClearValues();
    mShader.Reset();
    Changed();
}

// Goes from cheap to costly: identity, then hashes, then the full comparison. Equal hashes prove
// nothing, so the values are still compared, but only when the other material or either stamp
// differs from the last time.
bool Material::DrawsLike(const Material& other) const {
    if (this == &other)
        return true;
    if (LookHash() != other.LookHash())
        return false;
    Likeness& last = mLastLikeness;
    if (last.other != &other || last.stamp != Stamp() || last.otherStamp != other.Stamp()) {
        last = {&other, Stamp(), other.Stamp(),
                mShader == other.mShader && mRenderQueue == other.mRenderQueue && mKeywords == other.mKeywords &&
                    SameValues(other)};
    }
    return last.alike;
}

uint32_t Material::LookHash() const {
    if (mLookStamp == Stamp())
        return mLookHash;
    constexpr uint64_t kSeed = 0xcbf29ce484222325;
    // The high bits come from the shader alone, so that ordering by the hash keeps a shader's draws together.
    constexpr uint32_t kShaderBits = 0xfff00000;
    const auto fold = [](uint64_t hash) { return static_cast<uint32_t>(hash ^ hash >> 32); };
    // The shader's address goes into the hash, so the result means something only within one run
    // and must not be saved.
    const uint64_t shader = MixHash(kSeed, reinterpret_cast<uintptr_t>(mShader.Get()));
    uint64_t hash = MixHash(shader, mRenderQueue);
    for (const int keyword : mKeywords)
        hash = MixHash(hash, keyword);
    hash = HashValues(hash);
    // The top 12 bits come from the shader and the low 20 from everything. Two shaders may share
    // the top bits, which affects ordering only.
    mLookHash = (fold(MixHash(shader, shader >> 29)) & kShaderBits) | (fold(hash) & ~kShaderBits);
    mLookStamp = Stamp();
    return mLookHash;
}

Ref<Asset> Material::MakeCopy() const {
    return Copy();
}

} // namespace Host
