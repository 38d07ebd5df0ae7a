/*
 * Gives Lua scripts access to text and binary data, assets, 64-bit arithmetic, scene settings,
 * scene objects and memory cleanup. Blocks of bytes are taken from a reader through ReadExactly,
 * which refuses a count the stream cannot satisfy, and bytes become strings through an encoding,
 * usually the one GetIncoding picks. Large integers cross to Lua as doubles and are exact only
 * within the range a double can hold. LoadTextAsset catches and logs errors, while the other
 * methods let them reach the caller.
 */
#include "client/script/LuaBindUtil.h"

#include "client/RUDavadoRoot.h"
#include "client/UERoot.h"
#include "client/script/UELuaManager.h"
#include "core/UEGameObjectUtil.h"
#include "files/Base64.h"
#include "files/CommonUtility.h"
#include "files/UEZLib.h"
#include "host/asset/TextAsset.h"
#include "host/object/OrderedMap.h"
#include "host/object/Scene.h"
#include "host/script/LuaFileLoader.h"
#include "host/stream/ArrayStream.h"
#include "host/stream/ByteAddress.h"
#include "host/stream/ByteReader.h"
#include "host/text/Encoding.h"
#include "host/text/Strings.h"
#include "net/OctetsStreamPool.h"
#include "platform/Platform.h"
#include "render/camera/UECamera.h"
#include "resource/UEResourceMan.h"
#include "scene/UEScene.h"
#include "scene/environment/UELightMan.h"
#include "scenedata/bezier/UEScnDataBezier.h"
#include "ui/dialog/UIManager.h"
#include "ui/effect/change/UIChanges.h"

#include <filesystem>
#include <malloc.h>

namespace RUDavado {
namespace {

// Numbers that callers pass as encode. GetIncoding takes any other number, 0 included, as UTF-8.
enum EncodingCode { Utf16Code = 1, AsciiCode = 2, Latin1Code = 3 };

constexpr int kMobilePlatform = 2;

Ref<ByteReader> ReaderOf(Bytes bytes) {
    return New<ByteReader>(New<ArrayStream>(std::move(bytes)));
}

/// Checks the count against what is left before anything is allocated.
Bytes ReadExactly(ByteReader& reader, int64_t count) {
    if (count < 0)
        throw Error("A negative number of bytes cannot be read.");
    // Asking for exactly what remains is allowed: 8 of 8 bytes succeed, 9 of 8 throw EndOfData.
    if (count > reader.Stream()->Remaining())
        throw EndOfData();
    return reader.Stream()->ReadUpTo(count);
}

/// A count, and then for each text its id, its length in units and its bytes. An id keeps its first text.
std::map<uint32_t, std::string> ReadTextTable(const Bytes& file, int encode) {
    // Other codes are refused here, since GetIncoding would accept them quietly, as Latin-1 for 3
    // and as UTF-8 for the rest, and the table would be decoded wrongly.
    if (encode != Utf16Code && encode != AsciiCode)
        throw Error("A table of texts is in UTF-16 or in ASCII, not in encoding " + std::to_string(encode));
    const Encoding encoding = LuaBindUtil::GetIncoding(encode);
    const Ref<ByteReader> reader = ReaderOf(file);
    const int count = reader->ReadInt32();
    if (count < 0)
        throw Error("The number of texts is negative.");

    std::map<uint32_t, std::string> texts;
    for (int i = 0; i < count; ++i) {
        const uint32_t id = reader->ReadUInt32();
        // Kept in 64 bits so that the product below cannot overflow: 2000000000 UTF-16 units are
        // 4000000000 bytes, more than an int32_t holds, and ReadExactly can still compare that
        // with what remains.
        const int64_t length = reader->ReadInt32();
        // A repeated id still has its bytes read, although emplace then drops the text; the next
        // record would otherwise start in the wrong place. With UTF-16, a record whose text has 2
        // units takes 4 + 4 + 4 = 12 bytes.
        texts.emplace(id, encoding.DecodePadded(ReadExactly(*reader, length * encoding.UnitSize())));
    }
    return texts;
}

int64_t ToInt64(double number) {
    // Written as a negated test so that NaN, for which both comparisons are false, is refused too.
    // The upper bound is exclusive because 2^63 is a valid double but one more than the largest
    // int64_t.
    if (!(number >= -0x1p63 && number < 0x1p63))
        throw Error("The number does not fit into 64 bits.");
    // Drops the fraction towards zero: 6.9 becomes 6 and -6.9 becomes -6.
    return static_cast<int64_t>(number);
}

void CollectScriptGarbage() {
    if (const Ref<UELuaManager> host = UELuaManager::Get())
        host->LuaGC();
}

void CleanUpEngine() {
    if (const Ref<RUDavadoRoot> root = RUDavadoRoot::Root())
        root->CleaningUpMemory(false);
}

/// Counted objects need no collection; this hands the freed pages back to the system.
void TrimHeap() {
    malloc_trim(0);
}

} // namespace

Encoding LuaBindUtil::GetIncoding(int encode) {
    switch (encode) {
    case Utf16Code: return Encoding::Utf16();
    case AsciiCode: return Encoding::Ascii();
    case Latin1Code: return Encoding::Latin1();
    default: return Encoding::Utf8();
    }
}

std::string LuaBindUtil::GetTextString(const std::string& assetname, int encode) {
    const Ref<TextAsset> asset = GetTextAsset(assetname);
    // An empty string can mean an empty text, a missing asset or one that is no text.
    return asset ? GetIncoding(encode).Decode(asset->Contents()) : "";
}

Ref<TextAsset> LuaBindUtil::GetTextAsset(const std::string& assetname) {
    return As<TextAsset>(RUDavadoRoot::ResMgr()->GetAsset(assetname, ASSET_STAY_TYPE::USE_LIFE));
}

std::string LuaBindUtil::GetIncodingStringByPtrAndSize(const Ref<ByteAddress>& ptr, int size, int encode) {
    const Bytes bytes = CommonUtility::ConvertPtrAndSizeToBytes(ptr, size);
    return GetIncoding(encode).DecodePadded(encode == Utf16Code ? TrimUft16SurrogatePair(bytes) : bytes);
}

std::string LuaBindUtil::ReadUnicodeString(const Ref<ByteReader>& br, int len) {
    // len counts two-byte units. Multiplying in 64 bits keeps a len of 1500000000 from
    // overflowing.
    return UnicodeTrimEnd(ReadExactly(*br, int64_t{2} * len));
}

std::string LuaBindUtil::UnicodeTrimEnd(const Bytes& barray) {
    return Encoding::Utf16().DecodePadded(barray);
}

Bytes LuaBindUtil::TrimUft16SurrogatePair(Bytes bytes) {
    // Integer division drops an odd last byte: 7 / 2 * 2 is 6. Surrogates are not examined.
    bytes.resize(bytes.size() / 2 * 2);
    return bytes;
}

// The string is Base64, not decoded text: the bytes 1, 2, 3 become "AQID", and
// ConvertStringToByteArray turns that back.
std::string LuaBindUtil::ConvertByteArrayToString(const Bytes& byteArray) {
    return ToBase64(byteArray);
}

Bytes LuaBindUtil::ConvertStringToByteArray(const std::string& str) {
    return FromBase64(str);
}

std::string LuaBindUtil::ConvertBinaryReaderToString(const Ref<ByteReader>& binaryReader, int size) {
    return ToBase64(ReadExactly(*binaryReader, size));
}

bool LuaBindUtil::HasAsset(const std::string& assetname) {
    return RUDavadoRoot::ResMgr()->HasAsset(assetname);
}

Ref<Object> LuaBindUtil::GetAsset(const std::string& resPath, bool isFromBundle) {
    return CommonUtility::GetAsset(resPath, isFromBundle);
}

void LuaBindUtil::ReleaseAsset(const std::string& resPath,
                               const Delegate<void(const std::string&, const Ref<Object>&)>& func, bool removeindic) {
    CommonUtility::ReleaseAsset(resPath, func, removeindic);
}

LuaTable LuaBindUtil::LoadTextAsset(const std::string& path, int encode) {
    try {
        const Ref<Object> loaded = GetAsset(path, true);
        const Ref<TextAsset> asset = As<TextAsset>(loaded);
        const Bytes file = asset ? asset->Contents() : Bytes();
        // Given back before the parsing, which may fail, and also when it is no text.
        if (loaded)
            ReleaseAsset(path, nullptr, true);
        // A missing or non-text asset gives null without a log entry from here; a damaged table
        // throws, is logged below and gives null too.
        return asset ? ConvertDictionaryToLuaTable(ReadTextTable(file, encode)) : nullptr;
    } catch (const std::exception& error) {
        UELogMan::LogError("LoadData Error, path == " + path + "\n" + error.what());
        return nullptr;
    }
}

Bytes LuaBindUtil::zLibUnCompress(int dstLen, const Bytes& compressedData) {
    // A negative length would turn into a huge size in the cast below. dstLen has to be known
    // beforehand, since the buffer gets its size before inflating.
    if (dstLen < 0)
        throw Error("The inflated length is negative.");
    Bytes inflated;
    inflated.resize(static_cast<size_t>(dstLen));
    UEZLib::zLibUnCompress(inflated, compressedData);
    return inflated;
}

std::optional<std::string> LuaBindUtil::LuaFindFile(const std::optional<std::string>& fileName) {
    // A null or empty name comes back unchanged; for a real name, nullopt means that there is no
    // loader or that nothing was found.
    if (!fileName || fileName->empty())
        return fileName;
    const Ref<LuaFileLoader> loader = LuaFileLoader::Current();
    // Dots become folders, so "ui.main" is searched as "ui/main". A name must come without an
    // extension: "main.lua" would turn into "main/lua".
    const std::string path = loader ? loader->FindFile(Text::Replace(*fileName, '.', '/')) : "";
    return path.empty() ? std::nullopt : std::optional(path);
}

// Works on the 64-bit integers behind both doubles, so 6 and 3 give 2. A result beyond 2^53 may be
// rounded on the way back.
double LuaBindUtil::BigNumberBitAnd(double num1, double num2) {
    return static_cast<double>(ToInt64(num1) & ToInt64(num2));
}

double LuaBindUtil::BigNumberBitOr(double num1, double num2) {
    return static_cast<double>(ToInt64(num1) | ToInt64(num2));
}

// All 64 bits are inverted and the result is signed, so 5 gives -6.
double LuaBindUtil::BigNumberBitNot(double num) {
    return static_cast<double>(~ToInt64(num));
}

// Exact up to 2^53 in size; 9007199254740993 arrives as 9007199254740992.
double LuaBindUtil::ReadInt64FromBr(const Ref<ByteReader>& br) {
    return static_cast<double>(br->ReadInt64());
}

double LuaBindUtil::ReadUInt64FromBr(const Ref<ByteReader>& br) {
    return static_cast<double>(br->ReadUInt64());
}

uint32_t LuaBindUtil::ConvertLongToUInt(int64_t value) {
    // Keeps the low 32 bits: 4294967301 becomes 5, and -1 becomes 4294967295.
    return static_cast<uint32_t>(value);
}

void LuaBindUtil::GetReaderAndIndexReader(const Ref<ByteReader>& binaryReader, int size, Out<Ref<ByteReader>> br,
                                          Out<Ref<ByteReader>> indexBr) {
    ByteReader& source = *binaryReader;
    // The reads follow the layout of the source: size bytes of index, a 32-bit length, then that
    // many bytes of data. A size of 8 and 100 bytes of data consume 112 bytes. Each part gets its
    // own reader.
    indexBr = ReaderOf(ReadExactly(source, size));
    const uint32_t dataSize = source.ReadUInt32();
    br = ReaderOf(ReadExactly(source, dataSize));
}

void LuaBindUtil::AddSceneLoadedAction(const Delegate<void(const Ref<Level>&, LevelLoadMode)>& action, bool add) {
    if (add)
        Level::Loaded.Add(action);
    else
        Level::Loaded.Remove(action);
}

// The callback list belongs to the current scene object, unlike the static Level::Loaded, so a
// removal has to reach the same scene object as the addition.
void LuaBindUtil::SetOnEnterSceneAction(const Delegate<void()>& action, bool add) {
    if (add)
        RUDavadoRoot::Scene()->OnEnterSceneCallBack.Add(action);
    else
        RUDavadoRoot::Scene()->OnEnterSceneCallBack.Remove(action);
}

void LuaBindUtil::SetSceneLight(const Color& difColor, const Color& difBackColor, float difFactor,
                                const Vector3& sunDir) {
    RUDavadoRoot::Scene()->LightMan()->Init(difColor, difBackColor, difFactor, sunDir);
}

void LuaBindUtil::SetUIDiffuseParam(const Color& difColor, const Color& difBackColor, float difFactor,
                                    const Vector3& sunDir) {
    RUDavadoRoot::Scene()->LightMan()->SetUIDiffuseParam(difColor, difBackColor, difFactor, sunDir);
}

void LuaBindUtil::RecoverDiffuseParamFromUI() {
    RUDavadoRoot::Scene()->LightMan()->RecoverDiffuseParamFromUI();
}

LuaTable LuaBindUtil::GetScnDataBeizerSamples(const Ref<UEScnDataBezier>& bezier) {
    return bezier ? ConvertListToLuaTable(bezier->LstPathMoveSamples) : LuaTable();
}

Handle<UEImageEffect> LuaBindUtil::GetCurImageEffect() {
    if (!RUDavadoRoot::Scene() || !RUDavadoRoot::UECamera())
        return nullptr;
    return RUDavadoRoot::UECamera()->ImageEffect();
}

Handle<SceneObject> LuaBindUtil::NewGameObject(const std::string& name) {
    return UEGameObjectUtil::NewGameObject(name);
}

void LuaBindUtil::DontDestroyOnLoad(const Ref<HostObject>& obj) {
    UEGameObjectUtil::DontDestroyOnLoad(obj);
}

Ref<HostObject> LuaBindUtil::Instantiate(const Ref<HostObject>& obj) {
    return UEGameObjectUtil::Instantiate(obj);
}

void LuaBindUtil::Destroy(const Ref<HostObject>& obj) {
    Objects::Destroy(obj);
}

Handle<SceneObject> LuaBindUtil::FindGameObject(const std::string& objectName) {
    return SceneObject::Find(objectName);
}

void LuaBindUtil::SetLayer(const Handle<SceneObject>& go, int layer) {
    UEMonoTools::SetLayer(go, layer);
}

Handle<SceneObject> LuaBindUtil::CreateChild(const Handle<SceneObject>& parent, const Ref<HostObject>& childPrefab) {
    return UEMonoTools::CreateChild(parent, childPrefab, true);
}

void LuaBindUtil::GameObjTweenPos(const Vector3& from, const Vector3& to, bool isLocal,
                                  const Handle<SceneObject>& target, float duration, float delay, bool forward,
                                  const Delegate<void()>& callback) {
    const auto change = UEDialog::UIChangeBase::CreateUIChange<UEDialog::UIChangePosition>(target, target, duration,
                                                                                           delay, forward, callback);
    if (!change)
        return;
    // The end points are set before StartToChange, so that the movement does not begin without
    // them. When no change is created, callback is not called from here.
    change->from = from;
    change->to = to;
    change->isLocal = isLocal;
    change->StartToChange();
}

void LuaBindUtil::CallAction(const Delegate<void()>& action) {
    action();
}

int LuaBindUtil::GetPlatform() {
    return kMobilePlatform;
}

std::string LuaBindUtil::GetSystemEnvironmentCurrentDirectory() {
    return std::filesystem::current_path().string();
}

double LuaBindUtil::GetRealTimeSinceStartUp() {
    return Time::RealSeconds();
}

void LuaBindUtil::Test(const LuaValue& param) {
    PlatformInternal::ForceNoWifi = true;
}

void LuaBindUtil::DumpOctetsStreamPool() {
    VORN::OctetsStreamPool::Dump();
}

void LuaBindUtil::ToggleShowLuaCsRef() {
    UERoot::ToggleShowLuaCsRef();
}

void LuaBindUtil::ToggleShowLuaMemory() {
    UERoot::ToggleShowLuaMemory();
}

void LuaBindUtil::GC() {
    CollectScriptGarbage();
    TrimHeap();
    CleanUpEngine();
}

void LuaBindUtil::ClearMemory() {
    // Scripts go first, so that what only they still held can be gone before the engine cleans up.
    CollectScriptGarbage();
    UEDialog::UIManager::Instance()->ReleaseAllCachePanel();
    UEDialog::UIManager::Instance()->ClearEffectPool();
    CleanUpEngine();
    // Comes last, to hand back pages freed by the steps above.
    TrimHeap();
}

} // namespace RUDavado
