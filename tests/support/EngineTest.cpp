/*
 * Creates the engine root for a test and ticks it through a behaviour. RootDriver passes on frames
 * and level loads; it looks up the root each time and skips it when there is none, while the
 * dialog manager is updated regardless. The root is destroyed before the folders and content it
 * loads from.
 */
#include "support/EngineTest.h"

#include "host/object/Level.h"
#include "host/object/Scene.h"
#include "resource/UEResourceMan.h"
#include "resource/builtin/UEEditAssetMan.h"
#include "ui/dialog/UIManager.h"

#include <cmath>

namespace Testing {
namespace {

using namespace RUDavado;

/// Stands where the client's root behaviour would.
class RootDriver : public Behaviour {
protected:
    void OnEnable() override { Level::Loaded.Add({this, &RootDriver::OnLevelLoaded}); }
    void OnDisable() override { Level::Loaded.Remove({this, &RootDriver::OnLevelLoaded}); }

    void Update() override {
        // The root takes whole milliseconds; rounding makes a frame of 1/60 s 17 ms, where a plain
        // cast would give 16.
        if (const auto root = RUDavadoRoot::Root())
            root->Update(static_cast<uint32_t>(std::lround(Time::UnscaledDelta() * 1000)));
    }

    void LateUpdate() override {
        if (const auto root = RUDavadoRoot::Root())
            root->LateUpdate();
        UEDialog::UIManager::Instance()->LateUpdate();
    }

private:
    void OnLevelLoaded(const Ref<Level>&, LevelLoadMode) {
        if (const auto root = RUDavadoRoot::Root())
            root->OnLevelWasLoaded();
    }
};

} // namespace

EngineTest::EngineTest(RES_LOAD_TYPE loadType) {
    RUDavadoRoot::InitRoot(loadType, LOG_TYPE::LOG_FILE_AND_CONSOLE, false);
    UELogMan::LogStackTrace(false);
    RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL::MEMORY_HIGH);
    if (loadType != RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE)
        RUDavadoRoot::ResMgr()->InitResourceMan();

    const Handle<SceneObject> driver = SceneObject::Create("RootDriver");
    // Without this the next level load could remove the driver, and the root would no longer be
    // ticked.
    driver->KeepAcrossLevels();
    driver->AddComponent<RootDriver>();
    log.Clear();
}

RES_LOAD_TYPE EngineTest::DefaultLoadType() {
    // Reading the flag also resets it, so it holds for one root.
    return std::exchange(nextRootInBundleMode, false) ? RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE
                                                      : RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES;
}

EngineTest::~EngineTest() {
    RUDavadoRoot::DestroyRoot();
}

void EngineTest::AddContent(const std::string& path, std::string_view contents) const {
    content.Add(path, contents);
    // Initialises the asset list again, so that it includes the added file.
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr())
        resources->EditAssetMan()->InitAssetMan();
}

} // namespace Testing
