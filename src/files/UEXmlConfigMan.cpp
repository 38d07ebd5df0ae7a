/*
 * Keeps one loaded configuration for each kind, and a map of texts, in a single shared object.
 * Init goes through the kinds; for each, LoadConfig creates an empty configuration, fills it from
 * its asset and stores it only on success.
 */
#include "files/UEXmlConfigMan.h"

#include "core/UELogMan.h"
#include "files/CommonUtility.h"
#include "files/StringsMap.h"
#include "host/asset/TextAsset.h"
#include "host/object/FrameLoop.h"
#include "ui/dialog/reject/UIRejectConf.h"

namespace RUDavado {
namespace {

constexpr int kConfigCount = static_cast<int>(UEXmlConfigMan::ConfigType::Count);
// Indexed by the value of ConfigType. A kind without a name here would leave a null pointer for
// Init to append.
constexpr std::array<const char*, kConfigCount> kConfigNames = {"UIRejectConf"};

Ref<UEXmlConfigMan> msInstance;

const FrameHook dropInstance(FramePhase::Shutdown, [] { msInstance.Reset(); });

} // namespace

UEXmlConfigMan::UEXmlConfigMan() : mXmlConfigs(kConfigCount), mConfigTextMap(New<StringsMap>()) {}

Ref<UEXmlConfigMan> UEXmlConfigMan::Instance() {
    if (!msInstance)
        msInstance = New<UEXmlConfigMan>();
    return msInstance;
}

bool UEXmlConfigMan::Init() {
    mConfigTextMap->LoadData(CONFIG_TEXT_PATH);

    bool allLoaded = true;
    for (int kind = 0; kind < kConfigCount; ++kind) {
        std::string error = std::string("Load xml config error : ") + kConfigNames[kind];
        try {
            // Success skips the logging below. A false answer and an exception both reach it, and
            // the loop goes on to the next kind.
            if (LoadConfig(static_cast<ConfigType>(kind)))
                continue;
        } catch (const std::exception& failure) {
            error += std::string("\n") + failure.what();
        }
        UELogMan::LogError(error);
        allLoaded = false;
    }
    return allLoaded;
}

bool UEXmlConfigMan::LoadConfig(ConfigType type) {
    Ref<UEXmlConfigBase>& stored = mXmlConfigs[static_cast<int>(type)];
    // Dropped before loading, so a failed reload leaves null and not the old configuration.
    stored.Reset();
    std::string path;
    const Ref<UEXmlConfigBase> config = CreateConfig(type, path);
    // A kind that CreateConfig does not know is no failure; its slot stays empty.
    if (!config)
        return true;

    const Ref<Object> asset = CommonUtility::GetAsset(path, true);
    const bool loaded = config->LoadData(As<TextAsset>(asset));
    // LoadData turns exceptions into false, so the asset is released after a failed parse too.
    if (asset)
        CommonUtility::ReleaseAsset(path, nullptr, true);
    if (loaded)
        stored = config;
    return loaded;
}

Ref<UEXmlConfigBase> UEXmlConfigMan::CreateConfig(ConfigType type, Out<std::string> path) {
    if (type == ConfigType::UIRejectConf) {
        path = UI_REJECT_CONF;
        return New<UEDialog::UIRejectConf>();
    }
    path.clear();
    return nullptr;
}

std::optional<std::string> UEXmlConfigMan::GetConfigText(const std::string& key) const {
    return mConfigTextMap->GetString(key);
}

} // namespace RUDavado
