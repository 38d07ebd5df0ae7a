#pragma once

#include "core/Prelude.h"

#include <cstdint>
#include <string>

// The records of the analytics services. Each is written as one compact JSON object whose members have the fields'
// names; the receivers rely on their order. A `data` field holds the JSON of another record as a text.
namespace UEPlatform {

struct UESubmitDataInfo {
    std::string vey_reserved_trigger;
    std::string dc_activation_log;
    std::string g_distinct_id;
    std::string platform;
    std::string event_date;
    int64_t event_time = 0;
    std::string result;
    int32_t duration = 0;
};

/// The general event.
struct UESubmitAdInfo : UESubmitDataInfo {
    std::string data;

    /// The JSON of every field but `data`.
    std::string GetDataStr() const;
};

/// What the SDK knows of the device and the channel, with the moment of the event.
struct EventCircumstances {
    std::string game_id;
    std::string event_date;
    int64_t event_time = 0;
    std::string platform;
    std::string channel;
    std::string account;
    std::string role_id;
    std::string g_ip;
    std::string g_distinct_id;
    std::string device_model;
    std::string device_os_version;
    std::string device_brand;
    std::string device_os_version2;
    std::string network;
    std::string cpu_num;
    std::string gpu;
    std::string memory;
    std::string screen_h;
    std::string screen_w;
    std::string cpu_hardware;
    std::string cpu_ghz;
    std::string cpu_abi;
    std::string client_version;
};

struct UENormalDataInfo : EventCircumstances {
    std::string vey_reserved_trigger;
    std::string result;
    int32_t duration = 0;
};

/// The event that carries the SDK's normal data.
struct UESubmitNormalInfo : EventCircumstances {
    std::string vey_reserved_trigger;
    std::string dc_activation_log;
    std::string data;
    std::string result;
    int32_t duration = 0;

    /// Takes the circumstances over from `info`, except for `memory`, and answers the JSON of `info` for this event.
    std::string GetDataStr(UENormalDataInfo info);
};

/// A break point, for the data server.
struct UESubmitInfo {
    std::string gameid;
    std::string clientid;
    std::string snid;
    std::string openid;
    std::string roleid;
    std::string level;
    std::string vip_level;
    std::string event_name;
    int64_t timestamp = 0;
};

std::string ToJson(const UESubmitDataInfo& record);
std::string ToJson(const UESubmitAdInfo& record);
std::string ToJson(const UENormalDataInfo& record);
std::string ToJson(const UESubmitNormalInfo& record);
std::string ToJson(const UESubmitInfo& record);

/// Missing members stay empty and unknown ones are ignored. Throws unless the text is a JSON object.
UENormalDataInfo ReadNormalData(const std::string& json);

} // namespace UEPlatform
