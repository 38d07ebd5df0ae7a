#pragma once

#include "core/UELogMan.h"
#include "host/object/Delegate.h"
#include "host/object/Out.h"

namespace Host {
class Shader;
class SkinnedMeshRenderer;
class Template;
struct Rect;
struct Vector3;
} // namespace Host

namespace RUDavado {

class UERayTrace;

/// The build's switches, and the points at which a script override can add to the engine. Main thread only, except for
/// what the logger calls.
class UEMacroConf {
public:
    static bool IsNoLog(LOG_TYPE logType);
    /// By asset name: from the resource manager, else from the built-in store. Null when neither has it.
    static Ref<Shader> GetShader(const std::string& name);
    static bool IsKelvoEditor();
    /// Whether the text is nothing but common ideographs, and not empty.
    static bool IsChinese(const std::string& text);
    /// Names the mobile twin of a skin's template.
    static void ProcessAndroidSkinPathName(InOut<std::string> path);
    static std::string GetMemeryInfo();

    // These have no effect unless a script overrides them.
    static void WriteBundleLog(const std::string& message);
    static void RayTraceTerrainHitUV(const Vector3& hitPosition, const Rect& terrain, UERayTrace& trace);
    static void SetAdvancedSkinRenderer(const Handle<SkinnedMeshRenderer>& renderer);
    static void ChineseWarning(const std::string& path);
};

/// Rules that a game may plug in. The engine neither sets nor asks them.
class EngineDelegate {
public:
    static inline Delegate<bool(const Ref<Template>&)> InstantiateRule;
};

} // namespace RUDavado
