/*
 * Frames commands as a compact type number followed by the payload, and rebuilds them by cloning
 * the stub registered for that type. Stubs must therefore be registered before `Decode` meets
 * their type, and they are dropped at shutdown.
 */
#include "net/Command.h"

#include "core/UELogMan.h"
#include "host/object/FrameLoop.h"

namespace VORN {
namespace {

OrderedMap<int, Ref<Command>> commandStubs;

const FrameHook forgetCommands(FramePhase::Shutdown, [] { commandStubs.Clear(); });

} // namespace

using Common::OctetsStream;

void Command::Register(int type, const Ref<Command>& stub) {
    if (!commandStubs.TryAdd(type, stub))
        throw Error(fmt::format("Command type {} is registered already.", type));
}

Ref<Command> Command::GetStub(int type) {
    return commandStubs.ValueOr(type);
}

Ref<Command> Command::Create(int type) {
    const Ref<Command> stub = GetStub(type);
    return stub ? stub->Clone() : nullptr;
}

Ref<Command> Command::Decode(const Common::Octets& content) {
    // Declared outside the `try` so that the log line can name it. It is still 0 if the type
    // itself could not be read.
    int type = 0;
    try {
        const Ref<OctetsStream> stream = content.to_OctetsStream();
        type = static_cast<int>(stream->uncompact_uint32());
        const Ref<OctetsStream> payload = stream->unmarshal_OctetsStream();
        const Ref<Command> command = Create(type);
        if (command)
            command->unmarshal(*payload);
        else
            UELogMan::LogError(fmt::format("Command type {0} not found", type));
        return command;
    } catch (const Common::MarshalException&) {
        UELogMan::LogError(fmt::format("Command decode error, type {0}", type));
        return nullptr;
    }
}

OctetsStream& Command::Encode(OctetsStream& stream) const {
    // The payload is first marshalled into a stream of its own, then added as one field, which
    // `Decode` cuts out again before the command reads it.
    return stream.compact_uint32(getCommandType()).marshal_Octets(marshal(*New<OctetsStream>()));
}

Ref<Common::Octets> Command::Encode() const {
    const Ref<OctetsStream> frame = New<OctetsStream>();
    Encode(*frame);
    return frame;
}

} // namespace VORN
