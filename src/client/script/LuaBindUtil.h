#pragma once

#include "client/script/UELuaMain.h"
#include "host/object/Level.h"
#include "host/object/Out.h"

namespace Host {
class ByteAddress;
class ByteReader;
class HostObject;
class TextAsset;
struct Color;
struct Encoding;
struct Vector3;
} // namespace Host

namespace RUDavado {

class UEImageEffect;
class UEScnDataBezier;

/// Small services for scripts. What an operation throws reaches the script as an error. Main thread only.
///
/// An `encode` is 0 for UTF-8, 1 for UTF-16, 2 for ASCII and 3 for ISO-8859-1; any other number means UTF-8.
class UE_SCRIPT LuaBindUtil {
public:
    // Text

    UE_HIDDEN static Encoding GetIncoding(int encode);
    /// Empty when there is no such text asset.
    static std::string GetTextString(const std::string& assetname, int encode);
    /// The reference that it takes is not given back.
    static Ref<TextAsset> GetTextAsset(const std::string& assetname);
    // These three drop the zero characters at the end.
    static std::string GetIncodingStringByPtrAndSize(const Ref<ByteAddress>& ptr, int size, int encode);
    /// `len` counts UTF-16 units.
    static std::string ReadUnicodeString(const Ref<ByteReader>& br, int len);
    static std::string UnicodeTrimEnd(const Bytes& barray);
    /// Drops an odd last byte.
    UE_HIDDEN static Bytes TrimUft16SurrogatePair(Bytes bytes);
    // To and from Base64.
    static std::string ConvertByteArrayToString(const Bytes& byteArray);
    static Bytes ConvertStringToByteArray(const std::string& str);
    static std::string ConvertBinaryReaderToString(const Ref<ByteReader>& binaryReader, int size);

    // Assets and files

    static bool HasAsset(const std::string& assetname);
    static Ref<Object> GetAsset(const std::string& resPath, bool isFromBundle);
    static void ReleaseAsset(const std::string& resPath,
                             const Delegate<void(const std::string&, const Ref<Object>&)>& func = nullptr,
                             bool removeindic = false);
    /// A file of texts by id, in UTF-16 or ASCII, as a table. Nil when it is missing, or bad, which is logged.
    static LuaTable LoadTextAsset(const std::string& path, int encode);
    /// Exactly `dstLen` bytes, of which those beyond the inflated data are zero.
    static Bytes zLibUnCompress(int dstLen, const Bytes& compressedData);
    /// The path of a module's plain file, or nil.
    static std::optional<std::string> LuaFindFile(const std::optional<std::string>& fileName);

    // Numbers. The bit operations work on signed 64-bit integers, and throw for numbers beyond them.

    static double BigNumberBitAnd(double num1, double num2);
    static double BigNumberBitOr(double num1, double num2);
    static double BigNumberBitNot(double num);
    static double ReadInt64FromBr(const Ref<ByteReader>& br);
    static double ReadUInt64FromBr(const Ref<ByteReader>& br);
    static uint32_t ConvertLongToUInt(int64_t value);
    /// Reads an index block of `size` bytes, and then a data block that starts with its length.
    static void GetReaderAndIndexReader(const Ref<ByteReader>& binaryReader, int size, Out<Ref<ByteReader>> br,
                                        Out<Ref<ByteReader>> indexBr);

    // The scene

    static void AddSceneLoadedAction(const Delegate<void(const Ref<Level>&, LevelLoadMode)>& action, bool add);
    /// The action runs once, when the next map or data set is complete.
    static void SetOnEnterSceneAction(const Delegate<void()>& action, bool add);
    // See `UELightMan`.
    static void SetSceneLight(const Color& difColor, const Color& difBackColor, float difFactor, const Vector3& sunDir);
    static void SetUIDiffuseParam(const Color& difColor, const Color& difBackColor, float difFactor,
                                  const Vector3& sunDir);
    static void RecoverDiffuseParamFromUI();
    /// The path's move samples; nil without a path or samples.
    static LuaTable GetScnDataBeizerSamples(const Ref<UEScnDataBezier>& bezier);
    /// The main camera's post-processing; nil without a scene or a camera.
    static Handle<UEImageEffect> GetCurImageEffect();
    /// A timed change of its position. Times are seconds.
    static void GameObjTweenPos(const Vector3& from, const Vector3& to, bool isLocal, const Handle<SceneObject>& target,
                                float duration, float delay, bool forward, const Delegate<void()>& callback = nullptr);
    static Handle<SceneObject> NewGameObject(const std::string& name);
    static void DontDestroyOnLoad(const Ref<HostObject>& obj);
    static Ref<HostObject> Instantiate(const Ref<HostObject>& obj);
    static void Destroy(const Ref<HostObject>& obj);
    /// Among the active objects.
    static Handle<SceneObject> FindGameObject(const std::string& objectName);
    /// For the whole hierarchy.
    static void SetLayer(const Handle<SceneObject>& go, int layer);
    /// The child gets its parent's layer.
    static Handle<SceneObject> CreateChild(const Handle<SceneObject>& parent, const Ref<HostObject>& childPrefab);
    static void CallAction(const Delegate<void()>& action);

    // The platform and diagnostics

    /// Always 2.
    static int GetPlatform();
    static std::string GetSystemEnvironmentCurrentDirectory();
    static double GetRealTimeSinceStartUp();
    /// From now on the updater never sees Wi-Fi.
    static void Test(const LuaValue& param = nullptr);
    static void DumpOctetsStreamPool();
    static void ToggleShowLuaCsRef();
    static void ToggleShowLuaMemory();
    /// Collects the scripts' garbage and frees the unused assets.
    static void GC();
    /// The same, and also empties the interface's caches.
    static void ClearMemory();

    // Collections for scripts. Both answer no table without a script state.

    /// Indexed from 1. An empty list gives no table.
    template <class T>
    static LuaTable ConvertListToLuaTable(const List<T>& lst) {
        const LuaTable table = lst.empty() ? LuaTable() : UELuaMain::NewTable();
        for (int i = 0; i < lst.Count(); ++i)
            table.RawSet(i + 1, lst[i]);
        return table;
    }

    template <class T>
    static LuaTable ConvertListToLuaTable(const std::optional<List<T>>& lst) {
        return lst ? ConvertListToLuaTable(*lst) : LuaTable();
    }

    /// An empty map gives an empty table.
    template <class Map>
    static LuaTable ConvertDictionaryToLuaTable(const Map& dic) {
        const LuaTable table = UELuaMain::NewTable();
        for (const auto& [key, value] : dic)
            table.RawSet(key, value);
        return table;
    }
};

} // namespace RUDavado
