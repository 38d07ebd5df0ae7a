#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class LuaState;
}

namespace RUDavado {

/// For finding leaks: lists the kinds of objects that scripts hold, and the script tables that the engine holds.
/// On the root object.
class LuaCSRefDisplay : public Behaviour {
public:
    struct ObjTypeCount {
        const Type* objType = nullptr;
        int objCount = 0;
        /// The names of the dialogs among them.
        std::string extStr;
    };

    static constexpr int MAX_SHOW_COUNT = 100;

    /// References up to this number date from the start-up, and are not listed.
    int minIndex = 300;

    /// The most frequent first.
    static List<ObjTypeCount> GetTypeCountList(const LuaState& state);

protected:
    void OnGUI() override;

private:
    void ShowObjTypeCount(const LuaState& state);
    void ShowFuncRefMap(const LuaState& state);
};

} // namespace RUDavado
