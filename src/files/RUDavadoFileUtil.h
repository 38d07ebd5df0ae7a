#pragma once

#include "core/Prelude.h"

namespace Host {
struct Encoding;
}

namespace RUDavado {

/// The engine's vocabulary of places and names, the conversions between its path forms, and whole-file helpers.
///
/// An asset path name has "&" between its parts: "Assets&Resources&Config&a.xml". Its load path in the built-in store
/// is "Config/a". Usable from any thread, except where a conversion logs an error.
class RUDavadoFileUtil {
public:
    // Asset folders and UI roots
    static constexpr char ASSETS_PATH[] = "Assets";
    static constexpr char msResourcesPath[] = "Assets&Resources&";
    static constexpr char msAudioPath[] = "Audio&";
    static constexpr char msDataPath[] = "Data&";
    static constexpr char msEditorWorkPath[] = "Assets&Tools&EditorWork&";
    static constexpr char msDocPath[] = "Docs&";
    static constexpr char msEffectPath[] = "Effect&";
    static constexpr char msModelPath[] = "Model&";
    static constexpr char msScenePath[] = "Scene&";
    static constexpr char msMapResPath[] = "MapRes&";
    static constexpr char msAttResPath[] = "Assets&Resources&AttackAction&";
    static constexpr char DynConvexPath[] = "Convex&";
    static constexpr char SceneDataPath[] = "data&";
    static constexpr char PANEL_PATH_ROOT_PAD[] = "Assets&Resources&Interface&Dialog&Pad&";
    static constexpr char PANEL_PATH_ROOT_PHONE[] = "Assets&Resources&Interface&Dialog&Phone&";
    static constexpr char PANEL_PATH_ROOT_PAD_US[] = "Assets&Resources&Interface&Dialog&PadUS&";
    static constexpr char PANEL_PATH_ROOT_PHONE_US[] = "Assets&Resources&Interface&Dialog&PhoneUS&";
    static constexpr char PANEL_PATH_ROOT_MULTIPACK[] = "Assets&Resources&Interface&Dialog&MultiPack&";
    static constexpr char WIDGET_PATH_ROOT[] = "Assets&Resources&Interface&Dialog&DynWidget&";
    static constexpr char DECAL_PATH_ROOT[] = "Assets&Resources&Interface&Dialog&Decal&";
    static constexpr char TEXT3D_PATH_ROOT[] = "Assets&Resources&Interface&Dialog&3DText&";
    static constexpr char WATER_MARK_PATH[] = "Assets&Resources&Interface&Dialog&WaterMark&";
    static constexpr char UI_SOUND_PATH_ROOT[] = "Assets&Resources&Audio&UI&";
    static constexpr char UI_EFFECT_PATH_ROOT[] = "Assets&Resources&Effect&UI&Prefabs&";
    static constexpr char INTERFACE_DEPENDENCY_PATH_ROOT[] = "Assets&Resources&Interface&Dependency";

    // Shader textures, shaders and script roots
    static constexpr char ShaderArmorreflectTexPath[] = "Assets&Resources&Texture&TexForShader&armorreflect";
    static constexpr char ShaderQTETexPath[] = "Assets&Resources&Texture&TexForShader&qteTexture.tga";
    static constexpr char ShaderBadTexPath[] = "Assets&Resources&Texture&TexForShader&badHurt.tga";
    static constexpr char ShaderHeatDistorTexPath[] = "Assets&Resources&Texture&TexForShader&HeatDistortion.png";
    static constexpr char SHADER_PATH_ROOT[] = "Assets&Resources&shader";
    static constexpr char SHADER_VARIANTS_PATH[] = "Assets&Resources&shader&WarmUpShaders.variants";
    static constexpr char LUA_BYTES_PATH_ROOT_32[] = "Assets&Resources&LuaGen32";
    static constexpr char LUA_BYTES_PATH_ROOT_64[] = "Assets&Resources&LuaGen64";
    static constexpr char LUA_GEN_32[] = "Gen32";
    static constexpr char LUA_GEN_64[] = "Gen64";
    static constexpr char LUA_BIND_PATH_ROOT[] = "Assets&Scripts&LuaBind&Lua";
    static constexpr char LUA_CUSTOM_LUA_PATH_ROOT[] = "Assets&Scripts&Lua";
    static constexpr char LUA_BIND_SUB_DIR[] = "LuaBind&Lua&";
    static constexpr char LUA_CUSTOM_LUA_SUB_DIR[] = "Lua&";

    // Words inside bundle names
    static constexpr char ATLAS[] = "atlas";
    static constexpr char LOWVER[] = "_low";
    static constexpr char DIALOGS[] = "dialog";
    static constexpr char TEXTURES[] = "textures";
    static constexpr char INTERFACE[] = "interface";
    static constexpr char SHADER[] = "shader";
    static constexpr char FONT[] = "Font";
    static constexpr char DEPENDENCY[] = "Dependency";
    static constexpr char SMALL_PACKAGE_BUNDLE[] = "SmallPackageBundle";

    // Scene-object group names and map data-file names
    static constexpr char msResourcesName[] = "Resources";
    static constexpr char msTerrain[] = "Terrain";
    static constexpr char msLight[] = "light";
    static constexpr char msStaticBuilding[] = "StaticBuilding";
    static constexpr char msStaticOrnament[] = "Ornament";
    static constexpr char msStaticFarBuilding[] = "FarBuilding";
    static constexpr char msStaticNearBuilding[] = "NearBuilding";
    static constexpr char msDynamicBuilding[] = "DynamicBuilding";
    static constexpr char msLowIphoneBuilding[] = "LowIphone";
    static constexpr char msDynamicConvex[] = "DynamicConvex";
    static constexpr char msCollider[] = "Collider";
    static constexpr char msGrass[] = "Grass";
    static constexpr char msTree[] = "Tree";
    static constexpr char msWater[] = "Water";
    static constexpr char msRainSplash[] = "RainSplash";
    static constexpr char msEffect[] = "Effect";
    static constexpr char msHeightMap[] = "heightmap";
    static constexpr char msConvexHullMap[] = "convexdata";
    static constexpr char DynConvexName[] = "dynconvexdata";
    static constexpr char msNavMesh[] = "navmesh";
    static constexpr char msTerrainData[] = "data";
    static constexpr char BezierDataName[] = "bezier";
    static constexpr char RegionDataName[] = "region";
    static constexpr char AreaDataName[] = "areas";
    static constexpr char CreatureDataName[] = "creature";
    static constexpr char DynDataName[] = "dynobjgen";

    // Other names and name parts
    static constexpr char msLogName[] = "UELog";
    static constexpr char EffectPoolName[] = "EffectPool";
    static constexpr char EntityPoolName[] = "EntityPool";
    static constexpr char NullName[] = "null";
    static constexpr char StreamingAssets[] = "StreamingAssets";
    static constexpr char AttackActionName[] = "AttackAction";
    static constexpr char TexForReflect[] = "TexForReflect";
    static constexpr char ANIMATOR_RES[] = "AnimatorRes";
    static constexpr char AndroidEndName[] = "_Android";
    static constexpr char LOW_SKIN_END[] = "_Low_MengPi";
    static constexpr char SKIN_END[] = "_MengPi";
    static constexpr char AndroidPreShaderName[] = "Hidden/";
    static constexpr char AlphaTextureName[] = "_AlphaTex";
    static constexpr char MainTextureName[] = "_MainTex";
    static constexpr char EFFECT_INFO_FILE[] = "EffectInfo";
    static constexpr char NAME_CLONE[] = "(Clone)";
    static constexpr char WEAPONFILENAME[] = "Weapon";
    static constexpr char ANIM[] = "Anim";
    static constexpr char FbxWithNormal[] = "fbxWithNormal";
    static constexpr char SKYName[] = "sky";
    static constexpr char CoderTable[] = "CoderTable";
    static constexpr char GRADIENT_NAME[] = "Gradient";
    static constexpr char msDefaultBind[] = "default";
    static constexpr char ShadowFactor[] = "_shadowFactor";

    // Separators and single characters
    static constexpr char Colon[] = ":";
    static constexpr char WideColon[] = " : ";
    static constexpr char msNameSpliter[] = "&";
    static constexpr char m_Dot[] = ".";
    static constexpr char Comma[] = ",";
    static constexpr char WideComma[] = "\uFF0C";
    static constexpr char Semicolon[] = ";";
    static constexpr char TabStr[] = "\t";
    static constexpr char WindowsEnter[] = "\r\n";
    static constexpr char EnterStr = '\r';
    static constexpr char NewLineStr = '\n';
    static constexpr char msBackSlant[] = "\\";
    static constexpr char msBackSlash[] = "/";
    static constexpr char AnimSrcFileContain[] = "@";
    static constexpr char UnderLineExt[] = "_";
    static constexpr char m_idxExtPost[] = "_idx";

    // File extensions
    static constexpr char Mask[] = ".mask";
    static constexpr char CSExt[] = ".cpp";
    static constexpr char ConvExt[] = ".cov";
    static constexpr char FbxExt[] = ".fbx";
    static constexpr char MatExt[] = ".mat";
    static constexpr char MaxExt[] = ".max";
    static constexpr char PrefabExt[] = ".template";
    static constexpr char AnimExt[] = ".anim";
    static constexpr char AnimatorControlExt[] = ".controller";
    static constexpr char TxtExt[] = ".txt";
    static constexpr char ExcelExt[] = ".xlsx";
    static constexpr char ModExt[] = ".mod.bytes";
    static constexpr char Md5Ext[] = ".md5";
    static constexpr char PackExt[] = ".pack";
    static constexpr char SkinExt[] = ".skin.bytes";
    static constexpr char PngExt[] = ".png";
    static constexpr char TgaExt[] = ".tga";
    static constexpr char Mp3Ext[] = ".mp3";
    static constexpr char Mp4Ext[] = ".mp4";
    static constexpr char OggExt[] = ".ogg";
    static constexpr char TTFExt[] = ".TTF";
    static constexpr char AttExt[] = ".att.bytes";
    static constexpr char KelvoExt[] = ".kelvo3d";
    static constexpr char Kelvo3dExt[] = ".kelvo3d";
    static constexpr char BundleExt[] = ".bundle";
    static constexpr char BytesExt[] = ".bytes";
    static constexpr char ShaderVariantsExt[] = ".variants";
    static constexpr char LuaBytesExt[] = ".lua.bytes";
    static constexpr char BundleMd5Ext[] = ".bundlemd5.txt";
    static constexpr char ShaderExt[] = ".shader";
    static constexpr char DepReportExt[] = ".report.txt";
    static constexpr char XmlExt[] = ".xml";
    static constexpr char m_assetExt[] = ".asset";
    static constexpr char MetaExt[] = ".meta";
    static constexpr char IndexExt[] = ".txt_idx";

    // Version manifests and the name-coder table
    static constexpr char VersionName[] = "version.txt";
    static constexpr char SmallPackageVersionName[] = "smallpackageversion.txt";
    static constexpr char NoResVersionName[] = "noresversion.txt";
    static constexpr char VERSION_FILE_PATH_IN_RES[] = "ServerList/version";
    static constexpr char SMALL_VERSION_FILE_PATH[] = "ServerList/smallpackageversion";
    static constexpr char NO_RES_VERSION_FILE_PATH[] = "ServerList/noresversion";
    static constexpr char NAME_CODER_FILE_PATH[] = "ServerList/name";

    // UI bundle types
    static constexpr int UI_DEFAULT_BUNDLE_TYPE = 0;
    static constexpr int UI_HIGH_BUNDLE_TYPE = 1;
    static constexpr int UI_LOW_BUNDLE_TYPE = 2;
    static constexpr int UI_LOW_TEXTURES_BUNDLE_TYPE = 3;
    static constexpr int UI_MULTI_LANGAGE_BUNDLE_TYPE = 4;

    // Character sets
    static constexpr std::string_view msPathTrim = "\\/";
    static constexpr std::string_view CharTrim{"\0 \t\r\n", 5};

    // Set from the update configuration.
    static inline std::string DATA_SERVER_URL;
    static inline std::string DATA_SERVER_VERIFY_URL;

    // Locations. The folders end in "/". Those in the data folder are fixed when the first of them is asked for.
    static std::string UPDATE_DIRECTORY();
    static std::string UPDATE_INGAME_DIRECTORY();
    static std::string UPDATE_BEFOREGAME_DIRECTORY();
    static std::string BUNDLE_STREAMING_DIRECTORY();
    static std::string RECORDE_BUNDLE_DIRECTORY();
    static std::string TEXTURE_SHARE_DIRECTORY();
    static std::string LUA_GAME_VERSION();
    static std::string NAME32_FILE_PATH_IN_RES();
    static std::string NAME32_FILE_PATH_IN_STREAM();

    /// Backslashes become "/".
    static std::string GetSVNPathByPath(const std::string& path);
    /// The asset path name of a file-system path, from the first "Assets" on.
    static std::string GetPathNameByPath(const std::string& path);
    static std::string GetReplaceNameToPathName(const std::string& path);
    /// The name below "Assets", without its extension.
    static std::string GetPathNameInAssets(const std::string& path);
    static std::string GetResourcesLoadPathByName(const std::string& name);
    /// "&" becomes "/". A full path is made against the current folder.
    static std::string GetPathByName(const std::string& name, bool isfullpath = false);
    static std::string GetFileDirByPathName(const std::string& pathname);
    static std::string GetDirectoryName(const std::string& pathname);
    static std::string GetFileNameByPathName(const std::string& pathname);
    /// A name without any separator keeps its extension.
    static std::string GetFileNameWithoutExtentByPathName(const std::string& pathname);
    /// "Hero@Run.fbx" gives "Run"; for other kinds of file, what follows the last "&".
    static std::string GetClipNameByCompleteName(const std::string& name);
    static bool IsEndWithFbxOrMax(const std::string& str);
    static std::string GetRelativeNameByPath(const std::string& name, const std::string& path);
    /// From the first "Assets" on, with "/" separators.
    static std::string GetKelvoPathFromFullPath(const std::string& path);
    static std::string GetScenePathByPathName(const std::string& pathname);
    static std::string GetLuaBindBytesPath();
    static std::string GetCustomLuaBytesPath();
    static bool IsHeighVerAtlasResource(const std::string& bundlename);
    static bool IsLowVerAtlasResource(const std::string& bundlename);

    // The text and boolean forms of `EditSLBinary`.
    static Bytes ConvertStringToBytes(const std::string& data, const Encoding& encoding);
    static Bytes ConvertBoolToBytes(bool data);
    static bool ConvertBytesToBool(const Bytes& data);

    // Of the file helpers only `DelFile` catches errors.
    static bool FileExists(const std::string& path);
    /// In the pattern "*" is any run of characters and "?" one. Each folder's files come in name order.
    static List<std::string> GetFilesFunc(const std::string& path, const std::string& searchPattern,
                                          bool includeSubDir);
    static int64_t GetFileLength(const std::string& path);
    /// Bare names, the folder's own files first. Nothing when there is no such folder.
    static std::optional<List<std::string>> GetAllFileInPath(const std::string& path);
    /// False, with a log line, for a file that is missing or cannot be deleted.
    static bool DelFile(const std::string& cfile);
    /// False when there is no such file.
    static bool DeleteFileSafety(const std::string& FileName);
    /// Makes a read-only file writable, and answers whether it had to.
    static bool SetFileAttributes(const std::string& FileName);
    static void SetFileReadOnly(const std::string& FileName, bool isReadOnly);
    static bool IsFileReadOnly(const std::string& FileName);
    /// UTF-8 without a byte-order mark.
    static void SaveText(const std::string& str, const std::string& textFilePath);
    /// UTF-8 unless a byte-order mark says otherwise. Empty when there is no such file.
    static std::string ReadText(const std::string& textFilePath);
    static Bytes ReadAllBytes(const std::string& path);

    /// "1.5k", or above 1 MiB "3m".
    static std::string ParseSize(int64_t size);
    static bool StringEqualsIgnoreCase(const std::string& left, const std::string& right);
};

} // namespace RUDavado
