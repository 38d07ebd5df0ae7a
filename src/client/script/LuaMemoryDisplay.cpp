/*
 * Samples the script memory about twice a second and shows the total and its growth on a button.
 * `Update` stores the figures that `OnGUI` formats, and a click on the button runs a collection.
 */
#include "client/script/LuaMemoryDisplay.h"

#include "client/script/UELuaManager.h"
#include "host/object/Time.h"
#include "host/system/Gui.h"
#include "host/text/Numbers.h"

namespace RUDavado {
namespace {

constexpr float kSampleSeconds = 0.5f;

std::string Megabytes(float kilobytes) {
    return Text::Fixed(kilobytes * 0.001f, 3);
}

} // namespace

void LuaMemoryDisplay::Update() {
    mCurAddTime += Time::Delta();
    if (mCurAddTime < kSampleSeconds)
        return;
    const Ref<UELuaManager> host = UELuaManager::Get();
    const float memory = host ? host->GetLuaMemory() : 0;
    // Divides by the time that really passed, not by the nominal half second: 300 kilobytes more
    // after 0.6 seconds make 500 a second, shown as 0.500 MB/s.
    mAddPerSecond = (memory - mLastMemory) / mCurAddTime;
    mLastMemory = memory;
    mCurAddTime = 0;
}

void LuaMemoryDisplay::OnGUI() {
    const std::string caption =
        "Lua Memory (MB) : " + Megabytes(mLastMemory) + "\n" + Megabytes(mAddPerSecond) + " MB/s";
    if (!Gui::Button({0, 0, 200, 50}, caption))
        return;
    if (const Ref<UELuaManager> host = UELuaManager::Get())
        host->LuaGC();
    mLastMemory = 0;
}

} // namespace RUDavado
