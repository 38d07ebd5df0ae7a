#pragma once

#include "net/common/OctetsStream.h"

namespace VORN {

/// Base of messages that are framed like protocols and travel inside their payloads. Main thread only.
class Command : public Object, public Common::Marshal {
public:
    /// Throws when the type has a stub already.
    static void Register(int type, const Ref<Command>& stub);
    static Ref<Command> GetStub(int type);
    /// A clone of the type's stub, or null.
    static Ref<Command> Create(int type);
    /// Null, with a log line, when the content is cut short or its type has no stub.
    static Ref<Command> Decode(const Common::Octets& content);

    virtual int getCommandType() const { return type; }
    virtual Ref<Command> Clone() const = 0;

    Common::OctetsStream& Encode(Common::OctetsStream& stream) const;
    Ref<Common::Octets> Encode() const;

protected:
    explicit Command(int type) : type(type) {}

private:
    int type;
};

} // namespace VORN
