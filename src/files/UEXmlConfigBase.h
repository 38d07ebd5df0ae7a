#pragma once

#include "core/Prelude.h"

namespace Host {
class TextAsset;
}

namespace pugi {
class xml_document;
}

namespace RUDavado {

/// Base of a configuration that fills itself from an XML file. `UEXmlConfigMan` owns it. Main thread only.
class UEXmlConfigBase : public Object {
public:
    /// Malformed XML, and what `ParseData` throws, are logged and give false. External entities are never read.
    bool LoadData(const Ref<TextAsset>& asset);
    /// The document has no comments. Read its values with `UEXmlTools`.
    virtual void ParseData(const pugi::xml_document& document) = 0;
};

} // namespace RUDavado
