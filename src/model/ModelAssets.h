#pragma once

#include "resource/UEResourceDef.h"

namespace RUDavado {

class UEEntity;

/// The resource manager as models use it. Parts and clips can outlive the engine root: without one, requests are
/// refused and releases do nothing. Main thread only.
class ModelAssets {
public:
    /// By the entity's priority, stay type and mode, or by the usual ones without an entity.
    static bool Request(const std::string& path, const AssetCallback& callback, const Ref<UEEntity>& entity);
    static Ref<Object> LoadNow(const std::string& path, ASSET_STAY_TYPE staytype);
    /// Answers whether the callback was waiting.
    static bool Withdraw(const std::string& path, const AssetCallback& callback);
    /// Gives one reference back. An empty path does nothing.
    static void Release(const std::string& path);
};

} // namespace RUDavado
