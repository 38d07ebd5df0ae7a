// How pictures, shaders and materials are loaded from content.

#include "host/asset/AssetPath.h"
#include "host/asset/Importer.h"
#include "host/asset/JsonFields.h"
#include "host/render/Material.h"
#include "host/render/MaterialFile.h"
#include "host/render/ShaderFile.h"
#include "host/render/ShaderVariants.h"
#include "host/render/Texture.h"

namespace Host {

namespace {

// The texture is complete before this returns: settings are read first, then the picture is
// decoded. The builder ignores the linker and only hands over what it captured, since a texture
// refers to no other asset.
AssetBuilder DecodeTexture(AssetFile& file) {
    const nlohmann::json json = file.Settings();
    const JsonFields settings(json, "its settings", {"filter", "wrap", "mipMaps"});
    const auto filter = settings.Choice<TextureFilter>("filter", {{"Bilinear", TextureFilter::Bilinear},
                                                                  {"Point", TextureFilter::Point},
                                                                  {"Trilinear", TextureFilter::Trilinear}});
    const auto wrap = settings.Choice<TextureWrap>(
        "wrap", {{"Repeat", TextureWrap::Repeat}, {"Clamp", TextureWrap::Clamp}, {"Mirror", TextureWrap::Mirror}});

    const auto texture = New<Texture>(Picture::Decode(file.Contents()), settings.Get("mipMaps", false));
    texture->filter = filter;
    texture->wrap = wrap;
    return [texture](AssetLinker&) { return texture; };
}

AssetBuilder DecodeShader(AssetFile& file) {
    // It captures `file` by reference, so it must not outlive this call. It doesn't: `Parse` runs
    // while the returned lambda is being created, and only the parsed result is kept.
    const auto readInclude = [&](const std::string& name) -> std::optional<std::string> {
        try {
            const Bytes text = file.ReadIncluded(name);
            return std::string(text.begin(), text.end());
        } catch (const Error&) {
            // It may be one of the engine's own.
            return std::nullopt;
        }
    };
    const std::string fileName = file.Path().substr(AssetPath::Folder(file.Path()).size());
    // `mutable` lets the builder move `parsed` into the shader, so the builder is good for one
    // call. Compiling waits until then too.
    return [parsed = ShaderFile::Parse(file.Text(), fileName, readInclude)](AssetLinker&) mutable {
        const auto shader = New<Shader>(std::move(parsed));
        shader->Compile();
        return shader;
    };
}

AssetBuilder DecodeMaterial(AssetFile& file) {
    // The JSON is parsed at once, but the material is read only when a linker exists to find its
    // shader and textures.
    return [json = file.ParseJson()](AssetLinker& linker) { return MaterialFile::Read(json, linker); };
}

AssetBuilder DecodeVariants(AssetFile& file) {
    return [json = file.ParseJson()](AssetLinker& linker) {
        const auto variants = New<ShaderVariants>();
        for (const nlohmann::json& item : JsonFields(json, "", {"variants"}).Items("variants")) {
            const JsonFields fields(item, "a variant", {"shader", "keywords", "skinned"});
            // A shader that can't be found throws, so one bad entry fails the whole list.
            variants->Add(MaterialFile::FindShader(fields.Required<std::string>("shader"), linker),
                          fields.OneOrMore("keywords"), fields.Get("skinned", false));
        }
        return variants;
    };
}

// Nothing here uses these objects by name; each pairs file extensions with a decoder when it is
// constructed during static initialisation.
const Importer kTextureImporter({".png", ".jpg", ".jpeg", ".tga"}, DecodeTexture);
const Importer kShaderImporter({AssetExtension::kShader}, DecodeShader);
const Importer kMaterialImporter({AssetExtension::kMaterial}, DecodeMaterial);
const Importer kVariantsImporter({AssetExtension::kShaderVariants}, DecodeVariants);

} // namespace

} // namespace Host
