#pragma once

#include "files/UEXmlConfigBase.h"

namespace RUDavado {

class StringsMap;

/// Loads the XML configurations and hands them out by kind. One for the process; main thread only.
class UEXmlConfigMan : public Object {
public:
    enum class ConfigType : int32_t { UIRejectConf = 0, Count = 1 };

    static constexpr char UI_REJECT_CONF[] = "Assets&Resources&Config&UIRejectConf.xml";
    static constexpr char CONFIG_TEXT_PATH[] = "Assets&Resources&Config&Language&xmlconf_text.txt";

    UEXmlConfigMan();
    static Ref<UEXmlConfigMan> Instance();

    /// Replaces the texts and every configuration with what the content holds now. False when any kind fails to load.
    bool Init();
    /// An empty configuration and the path of its file; null and the empty path for an unknown kind.
    Ref<UEXmlConfigBase> CreateConfig(ConfigType type, Out<std::string> path);
    /// Null when the kind has not loaded. Throws for an unknown kind, and when the configuration is no `T`.
    template <class T>
    Ref<T> GetConfig(ConfigType type) const {
        const Ref<UEXmlConfigBase>& config = mXmlConfigs[static_cast<int>(type)];
        if (config && !As<T>(config))
            throw Error("The XML configuration is of another class.");
        return As<T>(config);
    }
    std::optional<std::string> GetConfigText(const std::string& key) const;

private:
    bool LoadConfig(ConfigType type);

    List<Ref<UEXmlConfigBase>> mXmlConfigs;
    Ref<StringsMap> mConfigTextMap;
};

} // namespace RUDavado
