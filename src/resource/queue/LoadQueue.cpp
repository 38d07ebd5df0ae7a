/*
 * Guards callback withdrawal: a request that lacks a name or a callback is logged and refused.
 */
#include "resource/queue/LoadQueue.h"

#include "core/UELogMan.h"

namespace RUDavado {

bool IsValidWithdrawal(const std::string& name, const AssetCallback& func) {
    if (!name.empty() && func)
        return true;
    UELogMan::LogError(fmt::format("ReleaseAssetCallback assetname: {} func: {}", name, func ? "AssetCallback" : ""));
    return false;
}

} // namespace RUDavado
