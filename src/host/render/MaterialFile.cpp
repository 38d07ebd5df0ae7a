/*
 * Turns a material's JSON into a `Material`, going from fields to properties to single values,
 * with the linker finding the shaders and textures it refers to. The JSON type of a property's
 * value decides what is set: an array is a vector or matrix, a string a colour or texture, an
 * object a texture with its scale and offset, and anything else a number. Errors from any depth
 * pass through `InField`, which adds the path to them.
 */
#include "host/render/MaterialFile.h"

#include "host/asset/AssetPath.h"
#include "host/asset/Importer.h"
#include "host/render/Material.h"
#include "host/render/Shader.h"
#include "host/render/Texture.h"

#include <nlohmann/json.hpp>

namespace Host {

namespace {

using Json = nlohmann::json;

/// Runs `read`, putting the field's name in front of what it throws.
template <class Read>
void InField(const std::string& name, Read read) {
    // Nested calls build up a path. A bad colour reads: field "properties": field "_Color":
    // expected a colour as #RRGGBB or #RRGGBBAA. Errors of the JSON library are caught as well and
    // leave as `Error`.
    try {
        read();
    } catch (const std::exception& error) {
        throw Error(fmt::format("field \"{}\": {}", name, error.what()));
    }
}

Vector2 ReadPair(const Json& value) {
    const auto [x, y] = value.get<std::array<float, 2>>();
    return {x, y};
}

void ReadNumbers(Material& material, const std::string& name, const std::vector<float>& numbers) {
    constexpr size_t kMatrixSize = 16;
    if (numbers.size() == kMatrixSize) {
        Matrix4x4 matrix;
        // The numbers fill the matrix in its own storage order, with no transposing.
        std::copy(numbers.begin(), numbers.end(), matrix.Data());
        material.SetMatrix(name, matrix);
    } else if (numbers.size() >= 2 && numbers.size() <= 4) {
        // Three numbers are most often an opaque colour.
        const float w = numbers.size() == 4 ? numbers[3] : numbers.size() == 3 ? 1.0f : 0.0f;
        // So [0.5, 0.25] becomes (0.5, 0.25, 0, 0), and [1, 0, 0] becomes (1, 0, 0, 1).
        material.SetVector(name, {numbers[0], numbers[1], numbers.size() > 2 ? numbers[2] : 0, w});
    } else {
        throw Error("expected 2, 3, 4 or 16 numbers");
    }
}

void ReadText(Material& material, const std::string& name, const std::string& text, AssetLinker& linker) {
    // The first character alone decides between colour and texture. A path that starts with #
    // needs the object form, whose "texture" is not tested for it.
    if (!text.starts_with('#'))
        material.SetTexture(name, linker.Resolve<Texture>(text, "property " + name));
    else if (const std::optional<Color> color = Color::FromHex(text))
        material.SetColor(name, *color);
    else
        throw Error("expected a colour as #RRGGBB or #RRGGBBAA");
}

void ReadProperty(Material& material, const std::string& name, const Json& value, AssetLinker& linker) {
    if (value.is_array()) {
        ReadNumbers(material, name, value.get<std::vector<float>>());
    } else if (value.is_string()) {
        ReadText(material, name, value.get<std::string>(), linker);
    } else if (value.is_object()) {
        // Each key stands alone, so {"scale": [2, 2]} sets the scale and leaves the texture unset.
        if (value.contains("texture"))
            material.SetTexture(name, linker.Resolve<Texture>(value["texture"].get<std::string>(), "property " + name));
        if (value.contains("scale"))
            material.SetTextureScale(name, ReadPair(value["scale"]));
        if (value.contains("offset"))
            material.SetTextureOffset(name, ReadPair(value["offset"]));
    } else {
        // Booleans read as 1 or 0; null throws.
        material.SetFloat(name, value.get<float>());
    }
}

void ReadField(Material& material, const std::string& name, const Json& value, AssetLinker& linker) {
    if (name == "shader") {
        material.CurrentShader(MaterialFile::FindShader(value.get<std::string>(), linker));
    } else if (name == "queue") {
        material.RenderQueue(value.get<int>());
    } else if (name == "keywords") {
        material.Keywords(value.get<std::vector<std::string>>());
    } else if (name == "properties") {
        for (const auto& property : value.get_ref<const Json::object_t&>())
            InField(property.first, [&] { ReadProperty(material, property.first, property.second, linker); });
    } else {
        throw Error("a material has no such field");
    }
}

} // namespace

Ref<Material> MaterialFile::Read(const Json& json, AssetLinker& linker) {
    if (!json.is_object() || !json.contains("shader"))
        throw Error("a material is an object with the field \"shader\"");
    const auto material = New<Material>();
    // The JSON library keeps keys sorted, so "shader" comes after "keywords", "properties" and
    // "queue" whatever the file's order. Those are set while the material has no shader yet, and
    // can't be checked against its declared properties here.
    for (const auto& field : json.items())
        InField(field.key(), [&] { ReadField(*material, field.key(), field.value(), linker); });
    return material;
}

Ref<Shader> MaterialFile::FindShader(const std::string& reference, AssetLinker& linker) {
    const bool isFile = AssetPath::Extension(reference) == AssetExtension::kShader;
    const Ref<Shader> shader = isFile ? linker.Require<Shader>(reference) : Shader::Find(reference);
    if (!shader)
        throw Error(fmt::format("there is no shader \"{}\"", reference));
    return shader;
}

} // namespace Host
