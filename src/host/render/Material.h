#pragma once

#include "host/object/Asset.h"
#include "host/render/RenderState.h"
#include "host/render/ShaderValues.h"

namespace Host {

class Shader;

/// What a draw works out of a material without a property block for one of its programs: the pass's state and the
/// values of the program's vectors that come from properties, in the program's order. It holds while the program,
/// the material's stamp and that of the global values stand; textures are looked up at each set-up, since they may be
/// destroyed or change their size with no change to the material.
struct KeptSetup {
    static constexpr size_t kVectors = 8;

    uint64_t program = 0;
    uint64_t materialStamp = 0;
    uint64_t globalsStamp = 0;
    RenderState state;
    std::array<Vector4, kVectors> vectors;
};

/// A shader with values for its properties, keywords and a render queue. A change shows on every renderer that shares
/// the material. Without a shader it draws nothing. Main thread only.
class UE_SCRIPT Material : public Asset, public ShaderValues {
public:
    // Cameras keep what they worked out of a material for a view that stands: its changes are counted.
    Material() : ShaderValues(true) {}
    explicit Material(const Ref<Shader>& shader);
    UE_HIDDEN Material(const Material&) = default;

    Ref<Material> Copy() const;
    /// Takes the other's values, keywords and render queue, and keeps its own shader.
    void CopyPropertiesFrom(const Material& other);

    /// Changing the shader keeps the values.
    UE_PROPERTY const Ref<Shader>& CurrentShader() const { return mShader; }
    UE_PROPERTY void CurrentShader(const Ref<Shader>& shader) {
        mShader = shader;
        Changed();
    }
    /// Empty without a shader.
    UE_PROPERTY std::string ShaderName() const;
    UE_PROPERTY int PassCount() const;

    /// The queue in force. Setting -1 goes back to the shader's own.
    UE_PROPERTY int RenderQueue() const;
    UE_PROPERTY void RenderQueue(int queue) {
        mRenderQueue = queue;
        Changed();
    }

    /// Whether the shader declares the property.
    bool HasProperty(int id) const;
    bool HasProperty(const std::string& name) const;

    /// "_MainTex" and "_Color".
    UE_PROPERTY Ref<Texture> MainTexture() const;
    UE_PROPERTY void MainTexture(const Ref<Texture>& texture);
    UE_PROPERTY Color MainColor() const;
    UE_PROPERTY void MainColor(const Color& color);

    void EnableKeyword(const std::string& keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(const std::string& keyword) { SetKeyword(keyword, false); }
    void SetKeyword(const std::string& keyword, bool enabled);
    bool IsKeywordEnabled(const std::string& keyword) const;
    UE_PROPERTY List<std::string> Keywords() const;
    UE_PROPERTY void Keywords(const List<std::string>& keywords);
    UE_HIDDEN const List<int>& KeywordIds() const { return mKeywords; }

    /// Whether the other draws exactly as this one does: the same shader, keywords, queue and values. Copies of a
    /// material, such as each character's of the same skin, do so until one of them changes; cameras draw them one
    /// after another and set their values once.
    UE_HIDDEN bool DrawsLike(const Material& other) const;
    /// Equal for materials that draw alike, and in its high bits for materials of one shader.
    UE_HIDDEN uint32_t LookHash() const;
    /// For drawing, which keeps the set-ups of the programs that it used last here, the latest first. They hold only
    /// values, so a copy, which keeps the stamp, may keep them too.
    UE_HIDDEN std::array<KeptSetup, 2>& KeptSetups() const { return mKeptSetups; }

protected:
    Vector4 DefaultVector(int id) const override;
    void OnUnload() override;
    Ref<Asset> MakeCopy() const override;

private:
    Ref<Shader> mShader;
    List<int> mKeywords;
    int mRenderQueue = -1;
    // `LookHash` for the stamp `mLookStamp`.
    mutable uint32_t mLookHash = 0;
    mutable std::optional<uint64_t> mLookStamp;
    // The last answer of `DrawsLike` that compared values, with the other material and both stamps it was for. Stamps
    // are never given twice, so a material made later at the same address does not match.
    struct Likeness {
        const Material* other = nullptr;
        uint64_t stamp = 0;
        uint64_t otherStamp = 0;
        bool alike = false;
    };
    mutable Likeness mLastLikeness;
    mutable std::array<KeptSetup, 2> mKeptSetups;
};

} // namespace Host
