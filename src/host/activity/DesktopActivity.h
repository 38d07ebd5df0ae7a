#pragma once

#include "host/activity/Activity.h"
#include "host/activity/DesktopSdkSettings.h"

#include <map>

namespace Host {

/// The activity of a desktop, which has no publisher behind it. The SDK starts by itself and logs in a local guest;
/// the device services are real; whatever needs the publisher (purchases, sharing, adverts, bindings) answers failure.
/// It reads nothing but the host's folders, so it works before the engine is set up.
class DesktopActivity : public Activity {
public:
    DesktopActivity();

    ActivityValue Invoke(const std::string& method, const List<ActivityValue>& arguments) override;

protected:
    /// Sends a message to the registered receiver.
    virtual void Answer(const std::string& member, const std::string& text);

private:
    using Arguments = List<ActivityValue>;
    using Body = std::function<ActivityValue(const Arguments&)>;

    struct Method {
        /// One letter for each: b boolean, i and l integers of 32 and 64 bits, s text, y bytes.
        std::string parameters;
        Body body;
    };

    void Define(const std::string& name, const std::string& parameters, Body body);
    void DefineAction(const std::string& name, const std::string& parameters,
                      std::function<void(const Arguments&)> action);
    void DefineQuery(const std::string& name, std::function<ActivityValue()> query);
    void DefineConstant(const std::string& name, ActivityValue value);
    /// A method that only answers with the message `member`.
    void DefineReply(const std::string& name, const std::string& parameters, const std::string& member,
                     const std::string& text);
    void DefineIgnored(const std::string& name, const std::string& parameters);

    void DefineSession();
    void DefineServers();
    void DefinePublisherServices();
    void DefineDeviceFacts();
    void DefineDeviceServices();

    void Initialise();
    std::string LoginAnswer() const;
    std::string NormalData() const;

    std::multimap<std::string, Method> mMethods;
    DesktopSdkSettings mSettings;
    std::string mReceiver = "SDKMan";
    bool mInitialised = false;
};

} // namespace Host
