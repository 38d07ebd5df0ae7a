#include "ui/effect/UIAtlasMan.h"

#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/toolkit/widget/Atlas.h"
#include "ui/dialog/UEUITools.h"

#include <fmt/format.h>

namespace UEDialog {

namespace {

/// Whether the instance was made: a shutdown empties its cache, and makes none where nobody asked for it.
bool made = false;

const FrameHook dropAtlas(FramePhase::Shutdown, [] {
    if (made)
        UIAtlasMan::Instance()->ClearCache();
});

} // namespace

Ref<UIAtlasMan> UIAtlasMan::Instance() {
    if (!msInstance) {
        msInstance = New<UIAtlasMan>();
        made = true;
    }
    return msInstance;
}

Handle<Atlas> UIAtlasMan::GetMainAltas() {
    if (!mMainAtlases) {
        mMainTemplate = As<Template>(UEUITools::GetPrefab(fmt::format(ALTAS_PATH, "Main"), false));
        mMainAtlases = mMainTemplate ? mMainTemplate->Root()->GetComponent<Atlas>() : nullptr;
    }
    return mMainAtlases;
}

void UIAtlasMan::ClearCache() {
    mMainAtlases = nullptr;
    mMainTemplate = nullptr;
}

} // namespace UEDialog
