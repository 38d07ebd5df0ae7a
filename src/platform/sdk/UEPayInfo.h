/*
 * Carries the texts of one purchase and has no behaviour of its own. Each field is optional, so a
 * text that was never set stays distinct from an empty one. That difference is lost in a log line,
 * where `Printed` turns both into an empty text.
 */
#pragma once

#include "core/Prelude.h"
#include "host/object/Markers.h"
#include "host/object/Object.h"

#include <optional>
#include <string>

namespace UEPlatform {

/// One purchase, as a script hands it to `SDKMan::Purchase`. Each channel sends the texts that it needs.
class UE_SCRIPT UEPayInfo : public Object {
public:
    std::optional<std::string> gameName;
    std::optional<std::string> inOrderId;
    std::optional<std::string> outOrderId;
    std::optional<std::string> roleId;
    std::optional<std::string> roleName;
    std::optional<std::string> rank;
    std::optional<std::string> serverId;
    std::optional<std::string> serverName;
    std::optional<std::string> createRoleTime;
    std::optional<std::string> roleLevelmTime;
    std::optional<std::string> tradeName;
    std::optional<std::string> vipLevel;
    std::optional<std::string> itemId;
    std::optional<std::string> itemName;
    std::optional<std::string> itemDes;
    // Amounts are texts as well: nothing here parses or checks them, so a reader that needs a
    // number must convert it.
    std::optional<std::string> price;
    std::optional<std::string> buyNum;
    std::optional<std::string> currency;
    std::optional<std::string> rate;
    std::optional<std::string> curCash;
    std::optional<std::string> ext1;
    std::optional<std::string> ext2;
};

} // namespace UEPlatform
