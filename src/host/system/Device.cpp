/*
 * Answers questions about the machine from two copies of the same facts: one measured on first use
 * and never changed, and one handed out by reference for callers to alter. Reset copies the first
 * over the second without measuring again. Free memory, battery and graphics texts are asked anew
 * on each call, and so are the network interfaces unless the facts already hold a reachability.
 */
#include "host/system/Device.h"

#include "host/system/StoredSettings.h"
#include "host/system/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <random>
#include <sys/utsname.h>

namespace Host {

namespace {

// A file that is missing or cannot be read leaves the line empty, so it ends in the fallback too.
std::string FirstLine(const char* path, const std::string& fallback) {
    std::string line;
    std::getline(std::ifstream(path), line);
    return line.empty() ? fallback : line;
}

// Only the first preferred locale counts. A language code of another length, such as "fil",
// becomes "en".
std::string UserLanguage() {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
    return locales && locales->language && std::strlen(locales->language) == 2 ? locales->language : "en";
}

DeviceFacts Measure() {
    utsname system = {};
    uname(&system);

    DeviceFacts facts;
    facts.name = system.nodename;
    facts.model = FirstLine("/sys/class/dmi/id/product_name", "Desktop");
    facts.brand = FirstLine("/sys/class/dmi/id/sys_vendor", "Generic");
    facts.systemName = system.sysname;
    facts.systemVersion = system.release;
    facts.architecture = system.machine;
    facts.language = UserLanguage();
    facts.memoryMegabytes = SDL_GetSystemRAM();
    facts.processorCount = SDL_GetCPUCount();
    // Without this file the value stays 0.
    std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> facts.processorKilohertz;
    return facts;
}

const DeviceFacts& Measured() {
    static const DeviceFacts facts = Measure();
    return facts;
}

// glGetString needs a current OpenGL context, hence the check for a window. A null answer becomes
// empty text.
std::string GraphicsText(GLenum name) {
    const GLubyte* text = Window::IsOpen() ? glGetString(name) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

DeviceFacts& Device::Facts() {
    static DeviceFacts facts = Measured();
    return facts;
}

void Device::Reset() {
    Facts() = Measured();
}

std::string Device::OperatingSystem() {
    return Facts().systemName + " " + Facts().systemVersion;
}

int Device::FreeMemoryMegabytes() {
    std::ifstream file("/proc/meminfo");
    for (std::string word; file >> word;) {
        // The number after the word is in kilobytes: 8049152 gives 7860.
        if (int64_t kilobytes = 0; word == "MemAvailable:" && file >> kilobytes)
            return static_cast<int>(kilobytes / 1024);
    }
    return 0;
}

std::string Device::UniqueId() {
    constexpr const char* kKey = "Host.DeviceId";
    if (!StoredSettings::HasKey(kKey)) {
        std::random_device random;
        // Four 32-bit values make 32 hexadecimal digits; the zero padding keeps that length fixed.
        StoredSettings::SetString(kKey,
                                  fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random()));
    }
    return StoredSettings::GetString(kKey);
}

float Device::BatteryLevel() {
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    // A percentage that SDL cannot determine is negative and counts as full; 42 gives 0.42.
    return percent < 0 ? 1 : static_cast<float>(percent) / 100;
}

Reachability Device::NetworkReachability() {
    if (Facts().reachability)
        return *Facts().reachability;

    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        return Reachability::LocalNetwork;
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, freeifaddrs);

    // The loopback interface counts, since a development server is reached through it.
    bool local = false;
    bool carrier = false;
    bool loopback = false;
    for (const ifaddrs* link = first; link; link = link->ifa_next) {
        const int family = link->ifa_addr ? link->ifa_addr->sa_family : AF_UNSPEC;
        // The list has one entry per address, and an address may be null. Only running links with
        // an IPv4 or IPv6 address count.
        if (!(link->ifa_flags & IFF_UP) || (family != AF_INET && family != AF_INET6))
            continue;
        if (link->ifa_flags & IFF_LOOPBACK)
            loopback = true;
        else if (std::string_view(link->ifa_name).starts_with("ww"))
            carrier = true;
        else
            local = true;
    }
    // A running link of another kind outranks the carrier: wwan0 with eth0 gives LocalNetwork,
    // while wwan0 with only the loopback gives Carrier.
    if (carrier && !local)
        return Reachability::Carrier;
    return local || loopback ? Reachability::LocalNetwork : Reachability::None;
}

std::string Device::GraphicsName() {
    return GraphicsText(GL_RENDERER);
}

std::string Device::GraphicsVersion() {
    return GraphicsText(GL_VERSION);
}

} // namespace Host
