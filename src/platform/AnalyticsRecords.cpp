/*
 * Turns analytics records into compact JSON text and reads the normal data back from it. The two
 * `Visit` templates pair member names with fields for both directions: with a writer they fill a
 * JSON object, with the lambda in `ReadNormalData` they assign the fields. The ordered JSON type
 * keeps members as they were inserted, so the order of the visits and of the initializer lists is
 * the order in the output.
 */
#include "platform/AnalyticsRecords.h"

#include "host/object/Error.h"

#include <nlohmann/json.hpp>

namespace UEPlatform {
namespace {

using Json = nlohmann::ordered_json;

// A field added here appears in the JSON of both records that have circumstances, and is also read
// by `ReadNormalData`.
template <class Record, class Visitor>
void VisitCircumstances(Record& record, Visitor visit) {
    visit("game_id", record.game_id);
    visit("event_date", record.event_date);
    visit("event_time", record.event_time);
    visit("platform", record.platform);
    visit("channel", record.channel);
    visit("account", record.account);
    visit("role_id", record.role_id);
    visit("g_ip", record.g_ip);
    visit("g_distinct_id", record.g_distinct_id);
    visit("device_model", record.device_model);
    visit("device_os_version", record.device_os_version);
    visit("device_brand", record.device_brand);
    visit("device_os_version2", record.device_os_version2);
    visit("network", record.network);
    visit("cpu_num", record.cpu_num);
    visit("gpu", record.gpu);
    visit("memory", record.memory);
    visit("screen_h", record.screen_h);
    visit("screen_w", record.screen_w);
    visit("cpu_hardware", record.cpu_hardware);
    visit("cpu_ghz", record.cpu_ghz);
    visit("cpu_abi", record.cpu_abi);
    visit("client_version", record.client_version);
}

template <class Record, class Visitor>
void VisitNormalData(Record& record, Visitor visit) {
    visit("vey_reserved_trigger", record.vey_reserved_trigger);
    VisitCircumstances(record, visit);
    visit("result", record.result);
    visit("duration", record.duration);
}

// The writer holds a reference, so `object` must outlive it. The copies made when a visitor is
// passed by value all fill the same object.
auto WriterOf(Json& object) {
    return [&object](const char* name, const auto& field) { object[name] = field; };
}

Json GeneralFields(const UESubmitDataInfo& record) {
    return {{"vey_reserved_trigger", record.vey_reserved_trigger},
            {"dc_activation_log", record.dc_activation_log},
            {"g_distinct_id", record.g_distinct_id},
            {"platform", record.platform},
            {"event_date", record.event_date},
            {"event_time", record.event_time},
            {"result", record.result},
            {"duration", record.duration}};
}

/// Bytes that are no UTF-8 are replaced, rather than losing the event.
std::string Compact(const Json& object) {
    // An indent of -1 puts everything on one line, and `false` leaves characters beyond ASCII as
    // they are instead of escaping them.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A value that is no string is kept as its JSON text, so the number 8 becomes "8".
void Read(const Json& value, std::string& field) {
    field = value.is_string() ? value.get<std::string>() : Compact(value);
}

void Read(const Json& value, std::integral auto& field) {
    // Fractions and numbers in quotes leave the field as it was: a duration of 1.5 stays 0.
    if (value.is_number_integer())
        value.get_to(field);
}

} // namespace

std::string UESubmitAdInfo::GetDataStr() const {
    return Compact(GeneralFields(*this));
}

std::string UESubmitNormalInfo::GetDataStr(UENormalDataInfo info) {
    info.vey_reserved_trigger = vey_reserved_trigger;
    // Must come before the assignment of the base below, which overwrites this event's `memory`
    // with that of `info`; this way both records end up with the event's own value.
    info.memory = memory;
    info.result = result;
    info.duration = duration;
    static_cast<EventCircumstances&>(*this) = info;
    return ToJson(info);
}

std::string ToJson(const UESubmitDataInfo& record) {
    return Compact(GeneralFields(record));
}

std::string ToJson(const UESubmitAdInfo& record) {
    Json object = GeneralFields(record);
    // Stored as a string, so the quotes of the nested JSON are escaped.
    object["data"] = record.data;
    return Compact(object);
}

std::string ToJson(const UENormalDataInfo& record) {
    Json object;
    VisitNormalData(record, WriterOf(object));
    return Compact(object);
}

std::string ToJson(const UESubmitNormalInfo& record) {
    Json object = {{"vey_reserved_trigger", record.vey_reserved_trigger},
                   {"dc_activation_log", record.dc_activation_log}};
    VisitCircumstances(record, WriterOf(object));
    object["data"] = record.data;
    object["result"] = record.result;
    object["duration"] = record.duration;
    return Compact(object);
}

std::string ToJson(const UESubmitInfo& record) {
    return Compact({{"gameid", record.gameid},
                    {"clientid", record.clientid},
                    {"snid", record.snid},
                    {"openid", record.openid},
                    {"roleid", record.roleid},
                    {"level", record.level},
                    {"vip_level", record.vip_level},
                    {"event_name", record.event_name},
                    {"timestamp", record.timestamp}});
}

UENormalDataInfo ReadNormalData(const std::string& json) {
    // Malformed text throws here; valid JSON of another type, such as [1], throws below.
    const Json object = Json::parse(json);
    if (!object.is_object())
        throw Error("The normal data is not a JSON object");

    UENormalDataInfo record;
    VisitNormalData(record, [&](const char* name, auto& field) {
        const auto member = object.find(name);
        // A null counts as missing and leaves the default in place.
        if (member != object.end() && !member->is_null())
            Read(*member, field);
    });
    return record;
}

} // namespace UEPlatform
