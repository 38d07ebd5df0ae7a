#pragma once

#include "host/object/Basics.h"

namespace Host {

enum class Reachability { None, Carrier, LocalNetwork };

/// What is known of the machine. Measured once; a test may change any of it.
struct DeviceFacts {
    std::string name;
    std::string model;
    std::string brand;
    std::string systemName;
    std::string systemVersion;
    std::string architecture;
    /// Two letters, such as "en".
    std::string language;
    int memoryMegabytes = 0;
    int processorCount = 1;
    int processorKilohertz = 0;
    bool mobile = false;
    /// When absent, the network interfaces are asked each time.
    std::optional<Reachability> reachability;
};

/// Facts about the machine. Any thread may read them, except for the graphics ones.
class UE_SCRIPT Device {
public:
    UE_HIDDEN static DeviceFacts& Facts();
    /// Undoes changes to `Facts`.
    UE_HIDDEN static void Reset();

    UE_PROPERTY static std::string Name() { return Facts().name; }
    UE_PROPERTY static std::string Model() { return Facts().model; }
    UE_PROPERTY static std::string OperatingSystem();
    UE_PROPERTY static int MemoryMegabytes() { return Facts().memoryMegabytes; }
    UE_PROPERTY static int FreeMemoryMegabytes();
    UE_PROPERTY static int ProcessorCount() { return Facts().processorCount; }
    /// Random, and kept in the stored settings: it tells nothing about the hardware.
    UE_PROPERTY static std::string UniqueId();
    /// 0 to 1; 1 without a battery.
    UE_PROPERTY static float BatteryLevel();
    /// A wired link counts as a local network.
    UE_PROPERTY static Reachability NetworkReachability();
    /// Empty while no window is open.
    UE_PROPERTY static std::string GraphicsName();
    UE_PROPERTY static std::string GraphicsVersion();
};

} // namespace Host
