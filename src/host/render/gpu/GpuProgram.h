#pragma once

#include "host/math/Matrix4x4.h"
#include "host/render/ShaderFile.h"
#include "host/render/gpu/GpuName.h"
#include "host/render/gpu/GpuState.h"

namespace Host {

/// One pass of a shader, compiled for one set of keywords. Owned by the shader; main thread only.
class GpuProgram {
public:
    static constexpr int kViewBlockBinding = 0;
    static constexpr int kBonesUnit = 0;
    static constexpr int kLightMapUnit = 1;

    /// What tells one program of a shader from another.
    struct Key {
        int pass = 0;
        uint32_t keywordMask = 0;
        bool skinned = false;
        int detailLevel = 0;

        bool operator==(const Key&) const = default;
    };

    enum class Source { Property, Texel, Bias };

    /// A uniform of one to four numbers. `uploaded` mirrors the program, whose uniforms start at zero, while `known`.
    struct VectorUniform {
        int location;
        uint32_t type;
        Source source;
        /// For `Texel` and `Bias`, the texture's.
        int propertyId;
        Vector4 fallback;
        Vector4 uploaded;
        bool known = true;
    };

    /// `uploaded` mirrors the program, as for vectors.
    struct MatrixUniform {
        int location;
        int propertyId;
        Matrix4x4 uploaded = Matrix4x4::Zero();
        bool known = true;
    };

    struct TextureUniform {
        int unit;
        int propertyId;
        DefaultTexture fallback;
    };

    /// Throws an `Error` that names the file and the line. Leaves the program in use as it was.
    GpuProgram(const ShaderFile& file, const Key& key);

    uint32_t Name() const { return mProgram; }
    /// Before its values are sent: the host owns them, but where the device's record was forgotten since, code outside
    /// the host may have written into them, so none is known.
    void FollowRecord() {
        if (mForgotten != GpuState::Forgotten())
            ForgetValues();
    }
    /// Never the same for two programs, also where one takes the other's memory: for what is kept of a program.
    uint64_t Serial() const { return mSerial; }

    std::vector<VectorUniform> vectors;
    std::vector<MatrixUniform> matrices;
    std::vector<TextureUniform> textures;
    // Locations of the values that change with each object; -1 where the program has no use for one.
    int modelLocation = -1;
    int inverseModelLocation = -1;
    int lightMapTilingLocation = -1;
    int projectorLocation = -1;

private:
    void FindUniforms(const ShaderFile& file);
    void AddProperty(const ShaderFile& file, std::string_view name, int location, uint32_t type);
    void ForgetValues();

    GpuName mProgram{GpuName::Kind::Program};
    static inline uint64_t sLastSerial = 0;
    uint64_t mSerial = ++sLastSerial;
    uint64_t mForgotten = GpuState::Forgotten();
};

} // namespace Host
