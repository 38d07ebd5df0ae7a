#pragma once

#include "core/Prelude.h"

namespace VORN::Common {

class OctetsStream;

/// A read needed more bytes than remain. The read position is where that read found it.
class MarshalException : public std::exception {
public:
    const char* what() const noexcept override { return "VORN.Common.MarshalException"; }
};

/// What can write itself to a big-endian stream and read itself back. Both answer the stream.
class UE_SCRIPT Marshal {
public:
    virtual ~Marshal() = default;
    virtual OctetsStream& marshal(OctetsStream& stream) const = 0;
    virtual OctetsStream& unmarshal(OctetsStream& stream) = 0;
};

/// Base of the records inside protocols.
class UE_SCRIPT MarshalData : public Object, public Marshal {
public:
    virtual Ref<MarshalData> Clone() const = 0;
};

} // namespace VORN::Common
