/*
 * Looks up the loaded bundles in the local manifest and adds up their sizes. Update paces the
 * passes, StartCheckSize runs one, and OnGUI draws whatever text the last pass left. Each pass
 * reads the manifest again and rebuilds both lists, so a bundle that has been unloaded drops out
 * of the total.
 */
#include "update/tools/UECalocBundleSize.h"

#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UETextFile.h"
#include "host/object/Scene.h"
#include "host/system/Gui.h"
#include "host/text/Text.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEBundleInfoMap.h"
#include "resource/bundle/UEDLCMan.h"
#include "update/UEUpdateUtil.h"
#include "update/tools/BundleSizeText.h"

namespace UE::Update {
namespace {

constexpr double kSecondsBetweenPasses = 1;
constexpr int kFontPixels = 22;

std::string FormatFilePath(const std::string& path) {
    return Text::Replace(Text::Replace(path, "\r", ""), '\\', '/');
}

// Gives an empty list while the root has no resource manager or that one has no DLC manager.
List<std::string> LoadedBundles() {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    return resources && resources->DLCMan() ? resources->DLCMan()->BundleMap()->GetLoadedBundleLst()
                                            : List<std::string>();
}

} // namespace

Handle<UECalocBundleSize> UECalocBundleSize::GetInstance() {
    if (!instance)
        instance = SceneObject::Create("UECalocBundleSize")->AddComponent<UECalocBundleSize>();
    return instance;
}

void UECalocBundleSize::Enable() {
    ResetInfos();
    mSizeStr.clear();
    mTickTime = 0;
}

// Leaves mSizeStr as it is, unlike Enable.
void UECalocBundleSize::Disable() {
    ResetInfos();
}

void UECalocBundleSize::ResetInfos() {
    mBundleInfo.Clear();
    mCheckInfos.Clear();
    mSizeCount = 0;
}

void UECalocBundleSize::Update() {
    const double now = Time::RealSeconds();
    // The first frame after Enable just starts the clock. If that is at 12.0 seconds, the first
    // pass runs in the first frame after 13.0.
    if (mTickTime == 0)
        mTickTime = now;
    if (now - mTickTime > kSecondsBetweenPasses) {
        mTickTime = now;
        StartCheckSize();
    }
}

void UECalocBundleSize::OnGUI() {
    Gui::Label(Rect(0, 0, 200, 100), mSizeStr, {.fontSize = kFontPixels, .bold = true});
}

void UECalocBundleSize::StartCheckSize() {
    ResetInfos();
    // The counts are cleared by now, so SizeCount answers 0 although the text still shows the last
    // total.
    if (!InitBundleSizeFromVersion())
        return;
    for (const std::string& name : LoadedBundles())
        mCheckInfos.Add({.BundleName = name, .BundleSize = mBundleInfo.ValueOr(name, -1)});
    for (const UECkeckFileInfo& info : mCheckInfos)
        mSizeCount += info.Selected ? info.BundleSize : 0;
    mSizeStr = FormatTotalSize(mSizeCount);
    WriteReport();
}

bool UECalocBundleSize::InitBundleSizeFromVersion() {
    // Read as plain text, so that the items of every build type and channel count.
    for (const std::string& line :
         Text::Split(RUDavadoFileUtil::ReadText(UEUpdateUtil::UPDATE_LOCAL_VERSION_FILE()), '\n')) {
        // "map.bundle:2048" gives 2048 bytes for "map.bundle". A line without a number in its
        // second field is passed over, and of repeated names the first one counts.
        const List<std::string> fields = Text::Split(line, ':');
        if (const std::optional<int64_t> size = fields.Count() >= 2 ? Text::ParseLong(fields[1]) : std::nullopt)
            mBundleInfo.TryAdd(FormatFilePath(fields[0]), *size);
    }
    return !mBundleInfo.empty();
}

void UECalocBundleSize::WriteReport() const {
    const auto file = New<UETextFile>();
    // The report is optional: if the file cannot be opened, the text on the screen is already up
    // to date.
    if (!file->OpenWrite(RUDavadoRoot::PersistentDataPath() + "/bundle.txt", OPEN_MODE::OPEN_WRITE_CREATE))
        return;
    file->WriteLine(mSizeStr);
    file->WriteLine(fmt::format("使用bundle总数量：{}", mCheckInfos.Count()));
    for (const UECkeckFileInfo& info : mCheckInfos)
        file->WriteLine(info.BundleName + "--" + FormatSize(info.BundleSize));
    file->Close();
}

} // namespace UE::Update
