#pragma once

#include <string>
#include <string_view>

/// The extensions of the host's own file kinds. docs/content.md describes each format.
namespace Host::AssetExtension {

inline constexpr char kTemplate[] = ".template";
inline constexpr char kLevel[] = ".kelvo3d";
inline constexpr char kMaterial[] = ".mat";
inline constexpr char kShader[] = ".shader";
inline constexpr char kShaderVariants[] = ".variants";
inline constexpr char kClip[] = ".anim";
inline constexpr char kController[] = ".controller";
inline constexpr char kBodyMask[] = ".mask";
/// Any asset class with saved fields, named inside the file.
inline constexpr char kData[] = ".asset";
/// Import settings, in a file named after the whole name of the asset's file: "Stone.png.meta".
inline constexpr char kSettings[] = ".meta";
inline constexpr char kBundle[] = ".bundle";

} // namespace Host::AssetExtension

/// An asset path starts with "Assets/", has "/" between its parts and ends with the file's extension.
/// Letter case does not matter when one is looked up.
namespace Host::AssetPath {

inline constexpr char kRootFolder[] = "Assets/";
inline constexpr char kResourcesFolder[] = "Assets/Resources/";

/// Turns "&" and "\" into "/" and folds "." and ".." away. Empty when the path would leave its first folder.
std::string Normalize(std::string_view path);
/// The path that `reference` names when it stands in the file `from`: itself when it starts with "Assets/", else
/// relative to that file's folder. Empty when it would leave the assets folder.
std::string Resolve(std::string_view from, std::string_view reference);
/// The form in which paths are compared.
std::string Key(std::string_view path);

/// With its closing "/", or empty.
std::string_view Folder(std::string_view path);
/// The file's name less its last extension.
std::string_view Stem(std::string_view path);
/// The last extension with its dot, in lower case, or empty.
std::string Extension(std::string_view path);

/// "Hero.glb#Run" names the part "Run" of the file "Hero.glb".
struct Reference {
    std::string_view file;
    std::string_view part;
};
Reference SplitReference(std::string_view reference);

} // namespace Host::AssetPath
