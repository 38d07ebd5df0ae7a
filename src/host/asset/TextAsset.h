#pragma once

#include "host/object/Asset.h"
#include "host/object/Basics.h"

namespace Host {

/// The raw contents of a file that has no importer of its own: ".txt", ".bytes", ".xml", ".lua" and so on.
class UE_SCRIPT TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(Bytes contents) : mContents(std::move(contents)) {}

    /// As in the file, with any byte-order mark.
    UE_PROPERTY const Bytes& Contents() const { return mContents; }
    /// The contents less a UTF-8 byte-order mark.
    UE_PROPERTY std::string Text() const;

private:
    Bytes mContents;
};

} // namespace Host
