#pragma once

#include "core/Prelude.h"

namespace UEDialog {

/// Pairs dialog names with the panel classes of C++ code. Dialogs that scripts open do not use it. Main thread only.
class DlgPanelMapping {
public:
    /// Throws, changing nothing, when the name is taken.
    template <class T>
    static void Register(const std::string& name) {
        AddNameDic(name, TypeOf<T>());
        AddTypeDic(TypeOf<T>(), name);
    }
    static void AddNameDic(const std::string& key, const Type* value);
    static void AddTypeDic(const Type* key, const std::string& value);

    static const Type* GetTypeByName(const std::string& uiName, bool fromLua, bool isLua3DPanel);
    template <class T>
    static List<std::string> GetNamesByType() {
        return mTypeDic.ValueOr(TypeOf<T>());
    }
    /// Empty unless the class has exactly one name.
    template <class T>
    static std::string GetNameByType() {
        return GetNameByType(TypeOf<T>());
    }

    /// When the host shuts down.
    static void Clear();

private:
    static std::string GetNameByType(const Type* type);

    static inline OrderedMap<std::string, const Type*> mNameDic;
    static inline OrderedMap<const Type*, List<std::string>> mTypeDic;
};

} // namespace UEDialog
