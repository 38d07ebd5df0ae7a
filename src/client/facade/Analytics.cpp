/*
 * Builds analytics records, turns them into JSON and passes them to the SDK. Advertising events
 * enter through SubmitAdData, which checks the channel and then picks the general or the normal
 * record; SubmitBIData is a separate path with its own condition and target address. Without an
 * SDK instance nothing is sent.
 */
#include "client/RUDavadoUtil.h"

#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "files/TextValue.h"
#include "host/system/Device.h"
#include "host/text/DateTime.h"
#include "platform/AnalyticsRecords.h"
#include "platform/sdk/SDKMan.h"
#include "update/UEConfigCtrl.h"

#include <cmath>

namespace RUDavado {
namespace {

using namespace UEPlatform;

/// A fixed marker that the analytics service expects.
constexpr char kActivationMark[] = "q3wk8r";

/// The service counts the seconds since 1970 in local time.
template <class Record>
void StampTime(Record& record) {
    const DateTime now = DateTime::Now();
    record.event_date = now.ToString("yyyy-MM-dd HH:mm:ss");
    record.event_time = static_cast<int64_t>(std::nearbyint(now.SecondsSince(DateTime(1970, 1, 1))));
}

template <class Record>
Record NewEvent(const std::string& eventName) {
    Record record;
    record.vey_reserved_trigger = eventName;
    record.dc_activation_log = kActivationMark;
    record.result = "1";
    record.duration = 1;
    return record;
}

} // namespace

void RUDavadoUtil::SubmitAdData(const std::string& eventName, bool useNormalData, const std::string& channels,
                                const std::string& eventLog, const std::string& key) {
    // Both conditions must hold. If either fails, the event is dropped and the log shows which one
    // it was.
    if (!IsAmericaChannel() || !IsUseChannelSDK()) {
        UELogMan::LogMsg("SubmitAdData IsAmericaChannel:  " + Text::ToString(IsAmericaChannel()) +
                         " IsUseChannelSDK: " + Text::ToString(IsUseChannelSDK()));
    } else if (useNormalData) {
        SubmitAdNormalData(eventName, channels, eventLog);
    } else {
        SubmitAdGeneralData(eventName, channels, eventLog);
    }
}

void RUDavadoUtil::SubmitAdGeneralData(const std::string& eventName, const std::string& channels,
                                       const std::string& eventLog) {
    const Handle<SDKMan> sdk = SDKMan::GetInstance();
    if (!sdk)
        return;
    auto record = NewEvent<UESubmitAdInfo>(eventName);
    record.g_distinct_id = sdk->SDKDeviceId().value_or("");
    record.platform = "android";
    StampTime(record);
    // Comes last, so that GetDataStr works on a record whose identifier, platform and time are
    // already set.
    record.data = record.GetDataStr();
    sdk->SDKSubmitEventData(channels, eventLog, ToJson(record));
}

void RUDavadoUtil::SubmitAdNormalData(const std::string& eventName, const std::string& channels,
                                      const std::string& eventLog) {
    const Handle<SDKMan> sdk = SDKMan::GetInstance();
    if (!sdk)
        return;
    UELogMan::LogError("SubmitAdNormalData : " + eventName + "   " + channels + "   " + eventLog);
    auto record = NewEvent<UESubmitNormalInfo>(eventName);

    std::string normalData = sdk->normalData.value_or("");
    UELogMan::LogError("SubmitAdNormalData jsonNormalData: " + normalData);
    // The SDK is asked only when it holds no normal data yet. If that gives nothing either, the
    // empty text still goes to ReadNormalData.
    if (normalData.empty())
        normalData = sdk->SDKGetNormalData().value_or("");
    // A failure in here does not stop the submission: the record is sent with whatever was filled
    // in by then. If ReadNormalData throws, both memory and data keep their initial values; if
    // GetDataStr throws, memory is already set.
    try {
        UENormalDataInfo info = ReadNormalData(normalData);
        // The time goes into the normal data, not into the outer record, so it has to be set
        // before GetDataStr receives info.
        StampTime(info);
        record.memory = std::to_string(Device::MemoryMegabytes());
        record.data = record.GetDataStr(info);
        UELogMan::LogError("SubmitAdNormalData ----::" + record.data);
    } catch (const std::exception& error) {
        UELogMan::LogException(std::string("SubmitAdNormalData -----::") + error.what());
    }

    const std::string json = ToJson(record);
    UELogMan::LogError("SubmitAdNormalData eventdata tojson:  " + json);
    sdk->SDKSubmitEventData(channels, eventLog, json);
}

void RUDavadoUtil::SubmitBIData(const std::string& key, const std::string& value, const std::string& serverId,
                                const std::string& roleId, const std::string& level, const std::string& vipLevel,
                                const std::string& timestamp) {
    const Handle<SDKMan> sdk = SDKMan::GetInstance();
    if (!UE::Update::UEConfigCtrl::Get()->InArraign || !sdk)
        return;

    // These values are for a client without the channel SDK, where the current game's number
    // stands in as openid. The caller's serverId travels as clientid and its key as event_name. An
    // empty timestamp becomes 0 without being parsed, while "1700000000" becomes that number.
    UESubmitInfo record = {.gameid = "-1",
                           .clientid = serverId,
                           .snid = "-1",
                           .openid = std::to_string(GetCurGameID()),
                           .roleid = roleId,
                           .level = level,
                           .vip_level = vipLevel,
                           .event_name = key,
                           .timestamp = timestamp.empty() ? 0 : TextValue::Parse<int64_t>(timestamp)};
    if (IsUseChannelSDK()) {
        record.gameid = sdk->SDKGetGid().value_or("");
        record.snid = sdk->GetChannelID().value_or("");
        record.openid = sdk->uid.value_or("");
    }
    sdk->SubmitData(RUDavadoFileUtil::DATA_SERVER_VERIFY_URL, ToJson(record));
}

} // namespace RUDavado
