/*
 * Turns one pass of a shader file into a linked program and lists the uniforms that it really
 * uses. Each stage's text is put together from the key's defines, the prelude, the property
 * declarations and the pass's code. After linking, FindUniforms asks the driver for the active
 * uniforms and sorts them into per-object locations and the vector, matrix and texture lists. A
 * failure at any step is thrown as an Error.
 */
#include "host/render/gpu/GpuProgram.h"

#include "host/object/Error.h"
#include "host/render/BuiltInShaders.h"
#include "host/render/ShaderNames.h"
#include "host/render/gpu/GpuTexture.h"

#include <GLES3/gl3.h>

namespace Host {

namespace {

// The units below it are kBonesUnit and kLightMapUnit.
constexpr int kFirstPropertyUnit = 2;
constexpr GLsizei kMaxLogLength = 2048;

const std::string& Prelude() {
    // A missing prelude becomes an #error line, so it shows up as a compile error of the shader
    // that needs it.
    static const std::string text =
        BuiltInShaders::ReadInclude("Prelude.glsl").value_or("#error Prelude.glsl is missing");
    return text;
}

std::string Declaration(const ShaderFile::Property& property) {
    const std::string name = ShaderNames::NameOf(property.id);
    switch (property.kind) {
    case ShaderFile::PropertyKind::Float: return fmt::format("uniform float {};\n", name);
    case ShaderFile::PropertyKind::Texture:
        // Declares all four whether or not the pass uses them; the ones it leaves unused are not
        // active after linking, so FindUniforms does not list them.
        return fmt::format("uniform sampler2D {0}; uniform vec4 {0}{1}, {0}{2}; uniform float {0}{3};\n", name,
                           ShaderNames::kTilingSuffix, ShaderNames::kTexelSuffix, ShaderNames::kBiasSuffix);
    default: return fmt::format("uniform vec4 {};\n", name);
    }
}

std::string StageText(const ShaderFile& file, const GpuProgram::Key& key, bool vertex) {
    // Generated lines get numbers past the file's, so that an error in them is not blamed on one of its lines.
    std::string text = fmt::format("#version 300 es\n#line {}\n#define {} 1\n#define DETAIL_LEVEL {}\n",
                                   file.origins.size() + 1, vertex ? "VERTEX" : "FRAGMENT", key.detailLevel);
    if (key.skinned)
        text += "#define SKINNED 1\n";
    for (size_t i = 0; i < file.keywords.size(); ++i) {
        // Bit i stands for the keyword at index i: a mask of 5 defines the keywords 0 and 2.
        if (key.keywordMask >> i & 1)
            text += fmt::format("#define {} 1\n", ShaderNames::NameOf(file.keywords[i]));
    }
    // The prelude comes after the defines so that it can test them, and the properties come before
    // the code that reads them.
    text += Prelude();
    for (const ShaderFile::Property& property : file.properties)
        text += Declaration(property);
    const ShaderFile::Pass& pass = file.passes.at(key.pass);
    return text + file.common + pass.common + (vertex ? pass.vertex : pass.fragment);
}

/// The driver's first complaint, with the place in our files in front when it starts with "0:line".
std::string Describe(const ShaderFile& file, const GpuProgram::Key& key, std::string_view log) {
    // Without the word "error" the search goes back from the end of the log instead.
    const size_t error = std::min(log.find("error"), log.size());
    const size_t lineBreak = log.rfind('\n', error);
    log.remove_prefix(lineBreak == std::string_view::npos ? 0 : lineBreak + 1);
    const std::string complaint(log.substr(0, log.find('\n')));
    // For "0:12(5): error: x" the line becomes 12 and 9 characters are consumed, which leaves
    // "error: x". In a log of another form consumed stays 0 and the complaint is kept whole.
    int line = 0;
    int consumed = 0;
    std::sscanf(complaint.c_str(), "%*d:%d(%*d): %n", &line, &consumed);
    return fmt::format("{}: pass {} does not compile: {}", file.Locate(line), key.pass, complaint.substr(consumed));
}

void AttachStage(GLuint program, GLenum stage, const ShaderFile& file, const GpuProgram::Key& key) {
    const std::string text = StageText(file, key, stage == GL_VERTEX_SHADER);
    const char* start = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);

    GLint compiled = GL_FALSE;
    char log[kMaxLogLength] = "";
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, kMaxLogLength, nullptr, log);
    // It lives on for as long as the program holds it.
    glDeleteShader(shader);
    if (!compiled)
        throw Error(Describe(file, key, log));
}

// The types that can be filled from a Vector4. Arrays arrive here as GL_NONE and are refused with
// the rest.
bool IsVectorType(GLenum type) {
    return type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4 ||
           type == GL_INT;
}

} // namespace

// Where a stage or the link throws, mProgram is already constructed, so its destructor still drops
// the program's name.
GpuProgram::GpuProgram(const ShaderFile& file, const Key& key) {
    AttachStage(mProgram, GL_VERTEX_SHADER, file, key);
    AttachStage(mProgram, GL_FRAGMENT_SHADER, file, key);
    glLinkProgram(mProgram);
    GLint linked = GL_FALSE;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[kMaxLogLength] = "";
        glGetProgramInfoLog(mProgram, kMaxLogLength, nullptr, log);
        throw Error(Describe(file, key, log));
    }
    FindUniforms(file);

    // glUniform1i writes to the program in use, so this one is put in use for a moment and the
    // previous one restored. That goes past GpuState, whose record stays right only because of the
    // restoring.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(mProgram);
    // A program without the uniform gives location -1, which OpenGL ignores.
    glUniform1i(glGetUniformLocation(mProgram, "uBones"), kBonesUnit);
    glUniform1i(glGetUniformLocation(mProgram, "uLightMap"), kLightMapUnit);
    for (const TextureUniform& texture : textures)
        glUniform1i(glGetUniformLocation(mProgram, ShaderNames::NameOf(texture.propertyId).c_str()), texture.unit);
    glUseProgram(previous);
}

void GpuProgram::ForgetValues() {
    // Noting the count here keeps FollowRecord from forgetting again until the record is next
    // forgotten.
    mForgotten = GpuState::Forgotten();
    for (VectorUniform& uniform : vectors)
        uniform.known = false;
    for (MatrixUniform& uniform : matrices)
        uniform.known = false;
}

void GpuProgram::FindUniforms(const ShaderFile& file) {
    if (const GLuint block = glGetUniformBlockIndex(mProgram, "View"); block != GL_INVALID_INDEX)
        glUniformBlockBinding(mProgram, block, kViewBlockBinding);

    GLint count = 0;
    glGetProgramiv(mProgram, GL_ACTIVE_UNIFORMS, &count);
    // Members of the View block are active uniforms too, but have location -1, which keeps them
    // out of AddProperty.
    for (int i = 0; i < count; ++i) {
        char buffer[256] = "";
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(mProgram, i, sizeof buffer, nullptr, &length, &type, buffer);
        const std::string_view name = buffer;
        const GLint location = glGetUniformLocation(mProgram, buffer);
        if (name == "uModel")
            modelLocation = location;
        else if (name == "uInverseModel")
            inverseModelLocation = location;
        else if (name == "uLightMapTiling")
            lightMapTilingLocation = location;
        else if (name == "uProjector")
            projectorLocation = location;
        else if (location >= 0 && name != "uBones" && name != "uLightMap")
            AddProperty(file, name, location, length == 1 ? type : GL_NONE);
    }
}

void GpuProgram::AddProperty(const ShaderFile& file, std::string_view name, int location, uint32_t type) {
    const int id = ShaderNames::IdOf(name);
    const ShaderFile::Property* declared = file.FindProperty(id);
    // Cuts the suffix off, so that a texel or bias uniform carries the id of the texture that it
    // describes.
    const auto textureOf = [&](std::string_view suffix) {
        return ShaderNames::IdOf(name.substr(0, name.size() - suffix.size()));
    };

    if (type == GL_SAMPLER_2D) {
        // Property textures take units 2, 3 and so on in the order the driver lists them, and must
        // stay below the scratch unit.
        const int unit = kFirstPropertyUnit + static_cast<int>(textures.size());
        if (unit >= GpuTexture::kScratchUnit)
            throw Error(fmt::format("{}: a pass samples too many textures", file.files.front()));
        textures.push_back({unit, id, declared ? declared->texture : DefaultTexture::White});
    } else if (type == GL_FLOAT_MAT4) {
        matrices.push_back({location, id});
    } else if (!IsVectorType(type)) {
        // Whatever passes this point is a vector type. A declared property is taken first, even if
        // its name ends in one of the suffixes.
        throw Error(
            fmt::format("{}: the uniform {} is not a float, int, vector, mat4 or sampler2D", file.files.front(), name));
    } else if (declared) {
        const auto& [x, y, z, w] = declared->value;
        vectors.push_back({location, type, Source::Property, id, {x, y, z, w}});
    } else if (name.ends_with(ShaderNames::kTexelSuffix)) {
        vectors.push_back({location, type, Source::Texel, textureOf(ShaderNames::kTexelSuffix), Vector4::One()});
    } else if (name.ends_with(ShaderNames::kBiasSuffix)) {
        vectors.push_back({location, type, Source::Bias, textureOf(ShaderNames::kBiasSuffix)});
    } else {
        // A tiling uniform has no declaration of its own, so its fallback of 1, 1, 0, 0 is set
        // here.
        const bool tiling = name.ends_with(ShaderNames::kTilingSuffix);
        vectors.push_back({location, type, Source::Property, id, tiling ? Vector4(1, 1, 0, 0) : Vector4()});
    }
}

} // namespace Host
