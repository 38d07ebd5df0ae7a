#pragma once

#include "host/math/Color.h"
#include "host/math/Matrix4x4.h"
#include "host/object/Basics.h"
#include "host/object/Watched.h"

#include <span>

namespace Host {

class Texture;

/// Values of shader properties, by name or by `Shader::PropertyId`: the common part of materials and property blocks.
/// Floats, integers, vectors and colours share one slot. What is not set reads as the shader's default in a
/// material, and otherwise as zero, null or the identity.
class UE_SCRIPT ShaderValues {
public:
    ShaderValues() = default;
    /// A copy keeps the stamp, since it holds the same values.
    ShaderValues(const ShaderValues&) = default;
    ShaderValues& operator=(const ShaderValues& other);
    virtual ~ShaderValues() = default;

    void SetFloat(int id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetFloat(const std::string& name, float value);
    float GetFloat(int id) const { return GetVector(id).x; }
    float GetFloat(const std::string& name) const;

    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetInt(const std::string& name, int value);
    int GetInt(int id) const;
    int GetInt(const std::string& name) const;

    void SetVector(int id, const Vector4& value);
    void SetVector(const std::string& name, const Vector4& value);
    Vector4 GetVector(int id) const;
    Vector4 GetVector(const std::string& name) const;

    void SetColor(int id, const Color& value) { SetVector(id, value.ToVector4()); }
    void SetColor(const std::string& name, const Color& value);
    Color GetColor(int id) const { return Color(GetVector(id)); }
    Color GetColor(const std::string& name) const;

    void SetMatrix(int id, const Matrix4x4& value);
    void SetMatrix(const std::string& name, const Matrix4x4& value);
    Matrix4x4 GetMatrix(int id) const;
    Matrix4x4 GetMatrix(const std::string& name) const;

    /// Null takes the texture away.
    void SetTexture(int id, const Ref<Texture>& texture);
    void SetTexture(const std::string& name, const Ref<Texture>& texture);
    Ref<Texture> GetTexture(int id) const;
    Ref<Texture> GetTexture(const std::string& name) const;

    /// By the name of the texture property.
    void SetTextureScale(const std::string& name, const Vector2& scale);
    Vector2 GetTextureScale(const std::string& name) const;
    void SetTextureOffset(const std::string& name, const Vector2& offset);
    Vector2 GetTextureOffset(const std::string& name) const;

    // What is set here, or null: these do not look at defaults.
    UE_HIDDEN const Vector4* FindVector(int id) const;
    UE_HIDDEN const Matrix4x4* FindMatrix(int id) const;
    UE_HIDDEN Texture* FindTexture(int id) const;
    /// Adds the ids of every value set here to `ids[count...]` and moves `count` past them; answers false, with `count`
    /// as it was, where they do not fit.
    UE_HIDDEN bool AddIds(std::span<int> ids, size_t& count) const;
    /// Asks for the memory of the values, ahead of their use.
    UE_HIDDEN void PrefetchValues() const {
        __builtin_prefetch(mVectors.data());
        __builtin_prefetch(mTextures.data());
    }

    /// Changes with every change, and is shared only with copies that have not changed since: for caches of what
    /// follows from the values.
    UE_HIDDEN uint64_t Stamp() const { return mStamp; }
    /// The same values, set in the same order, bit for bit.
    UE_HIDDEN bool SameValues(const ShaderValues& other) const;
    /// Equal for the same values, from the same seed.
    UE_HIDDEN uint64_t HashValues(uint64_t seed) const;
    /// One step of that hash.
    UE_HIDDEN static uint64_t MixHash(uint64_t hash, uint64_t word) {
        constexpr uint64_t kPrime = 0x100000001b3;
        return (hash ^ word) * kPrime;
    }

protected:
    /// For a subclass whose every change is a change of what cameras keep for a view that stands: its changes are
    /// then counted in `FieldChanges` too. Copies keep it.
    explicit ShaderValues(bool countsChanges) : mCountsChanges(countsChanges) {}
    /// For subclasses' own settings that are part of what the stamp stands for.
    void Changed() {
        mStamp = ++sLastStamp;
        if (mCountsChanges)
            FieldChanges::Note();
    }

    virtual Vector4 DefaultVector(int id) const { return {}; }
    bool HasNoValues() const { return mVectors.empty() && mMatrices.empty() && mTextures.empty(); }
    void ClearValues();

private:
    template <class T>
    using Slots = std::vector<std::pair<int, T>>;

    Vector4 Tiling(int tilingId) const;

    Slots<Vector4> mVectors;
    Slots<Matrix4x4> mMatrices;
    Slots<Ref<Texture>> mTextures;

    static inline uint64_t sLastStamp = 0;
    uint64_t mStamp = ++sLastStamp;
    bool mCountsChanges = false;
};

} // namespace Host
