#pragma once

#include "platform/Platform.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEBundleInfoMap.h"
#include "resource/bundle/UECompressedAssetMan.h"
#include "resource/bundle/UEDLCMan.h"
#include "support/EngineTest.h"

#include "host/asset/TextAsset.h"

namespace RUDavado {

/// Lays the bytes of a bundle map by hand.
struct MapBytes {
    std::string bytes;

    MapBytes& Int(int32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(value >> shift);
        return *this;
    }
    MapBytes& Text(std::string_view ascii) {
        Int(static_cast<int32_t>(2 * ascii.size()));
        for (const char c : ascii)
            bytes += {c, '\0'};
        return *this;
    }
};

/// Notes what its callback is told, as "name=text" for a text asset, "name=object" or "name=null".
class Listener : public Object {
public:
    List<std::string> answers;
    Ref<Object> last;
    std::function<void()> then;

    AssetCallback Callback() { return {this, &Listener::OnLoaded}; }

private:
    void OnLoaded(const std::string& name, const Ref<Object>& obj) {
        const Ref<TextAsset> text = As<TextAsset>(obj);
        answers.Add(name.substr(name.rfind('&') + 1) + "=" + (text ? text->Text() : obj ? "object" : "null"));
        last = obj;
        if (then)
            std::exchange(then, nullptr)();
    }
};

inline std::string Named(const std::string& path) {
    std::string name = "Assets&Resources&" + path;
    std::ranges::replace(name, '/', '&');
    return name;
}

inline Ref<UEResourceMan> Resources() {
    return RUDavadoRoot::ResMgr();
}

inline bool Request(const std::string& path, const Ref<Listener>& listener,
                    LOADPRIORITY priority = LOADPRIORITY::NORMAL, ASSET_STAY_TYPE stay = ASSET_STAY_TYPE::USE_LIFE) {
    return Resources()->GetAsset(Named(path), listener->Callback(), priority, stay, LOAD_ASYNC::ASYNC);
}

/// A root in bundle mode, over real bundles and a version 10 map in the packaged folder.
class BundleModeTest : public Testing::EngineTest {
protected:
    /// On the mainland channel, where a packaged file needs no entry in a manifest to be found.
    BundleModeTest() : EngineTest(RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE) {
        Platform::GameID = GAME_ID::ANDROID_INTRANET_PUBLISH;
    }

    /// Lists a bundle in the map, without writing it.
    void ListBundle(const std::string& name, const Testing::ContentFiles& files, int dependencyClass = 0,
                    ASSET_STAY_TYPE stayType = ASSET_STAY_TYPE::USE_LIFE, int buildType = 0) {
        ++mBundleCount;
        mRecords.Text(name)
            .Int(static_cast<int>(stayType))
            .Int(dependencyClass)
            .Int(buildType)
            .Text("COMMON")
            .Int(static_cast<int>(files.size()));
        for (const auto& [path, contents] : files)
            mRecords.Text(Named(path).substr(Named("").size()));
    }
    void AddBundle(const std::string& name, const Testing::ContentFiles& files, int dependencyClass = 0,
                   ASSET_STAY_TYPE stayType = ASSET_STAY_TYPE::USE_LIFE) {
        ListBundle(name, files, dependencyClass, stayType);
        Testing::WriteBundle(folders.WritePackaged(name, ""), files);
    }
    std::string Map() const { return MapBytes().Int(10).Int(mBundleCount).bytes + mRecords.bytes; }

    /// Answers whether start-up has succeeded.
    bool Start() {
        folders.WritePackaged("BundleInfo.bytes", Map());
        return Init();
    }
    static bool Init() {
        Resources()->InitResourceMan();
        EXPECT_TRUE(RunUntil([] { return Resources()->IsGameDataInit() || Resources()->IsGameDataError(); }));
        return Resources()->IsGameDataInit();
    }

    /// Requests an asset, and waits for the answer.
    static std::string Fetch(const std::string& path, ASSET_STAY_TYPE stay = ASSET_STAY_TYPE::USE_LIFE) {
        const auto listener = New<Listener>();
        Request(path, listener, LOADPRIORITY::NORMAL, stay);
        return RunUntil([&] { return !listener->answers.empty(); }, 100) ? listener->answers[0] : "no answer";
    }
    /// -1 for an asset that is not loaded.
    static int References(const std::string& path) {
        const Ref<UEAsset> record = Resources()->DLCMan()->CompressedAssetMan()->GetLoadedAsset(Named(path));
        return record ? record->GetReference() : -1;
    }
    static List<std::string> OpenBundles() {
        List<std::string> names;
        for (const Ref<UEBundle>& bundle : Resources()->DLCMan()->BundleMap()->GetNotUnloadBundle())
            names.Add(bundle->BundleName);
        return names;
    }

private:
    MapBytes mRecords;
    int mBundleCount = 0;
};

} // namespace RUDavado
