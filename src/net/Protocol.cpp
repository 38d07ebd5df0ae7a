/*
 * Turns messages into frames and makes new messages from a type number. A frame is built in two
 * steps: the virtual marshal writes the payload into the message's own scratch stream, then the
 * type, the payload's size and its bytes are appended to the target. New messages are clones of
 * the stubs in one shared table, so a type has to be registered before Create can make it.
 */
#include "net/Protocol.h"

#include "core/UELogMan.h"
#include "host/object/FrameLoop.h"
#include "net/common/NetLog.h"
#include "net/io/ActiveIO.h"
#include "net/io/PassiveIO.h"
#include "net/io/Session.h"

namespace VORN {
namespace {

OrderedMap<int, Ref<Protocol>> stubs;

const FrameHook forgetStubs(FramePhase::Shutdown, [] { stubs.Clear(); });

} // namespace

using Common::OctetsStream;

void Protocol::Register(int type, const Ref<Protocol>& stub) {
    stubs.TryAdd(type, stub);
}

Ref<Protocol> Protocol::GetStub(int type) {
    return stubs.ValueOr(type);
}

Ref<Protocol> Protocol::Create(int type) {
    try {
        const Ref<Protocol> stub = GetStub(type);
        // A stub whose class does not override Clone gives null too, just like a type without a
        // stub.
        return stub ? stub->Clone() : nullptr;
    } catch (const std::exception& failure) {
        UELogMan::LogError(fmt::format("Create protocal error ! type = {}\n{}", type, failure.what()));
        return nullptr;
    }
}

Ref<IO::ActiveIO> Protocol::Client(const Ref<IO::VornManager>& manager) {
    NetLog::Info("ActiveIO::Client");
    return IO::ActiveIO::Open(New<IO::Session>(manager), manager);
}

Ref<IO::PassiveIO> Protocol::Server(const Ref<IO::VornManager>& manager) {
    return IO::PassiveIO::Open(New<IO::Session>(manager));
}

Ref<Protocol> Protocol::Clone() const {
    return nullptr;
}

OctetsStream& Protocol::marshal(OctetsStream& stream) const {
    return stream;
}

OctetsStream& Protocol::unmarshal(OctetsStream& stream) {
    return stream;
}

int Protocol::getProtocolType() const {
    return type;
}

void Protocol::Reset() {}

int Protocol::PriorPolicy() const {
    return 0;
}

bool Protocol::SizePolicy(int) const {
    return true;
}

OctetsStream& Protocol::MarshalSelf() {
    // Emptied first, or the payload of the previous call would stay in front of this one.
    tempOctetsStream->reset(false);
    return marshal(*tempOctetsStream);
}

OctetsStream& Protocol::EncodeSelf(OctetsStream& stream) const {
    // The size stands before the payload, so the payload has to be complete before the frame is
    // begun.
    return stream.compact_uint32(getProtocolType()).marshal_Octets(*tempOctetsStream);
}

OctetsStream& Protocol::Encode(OctetsStream& stream) {
    MarshalSelf();
    return EncodeSelf(stream);
}

Ref<Common::Octets> Protocol::Encode() {
    const Ref<OctetsStream> frame = New<OctetsStream>();
    Encode(*frame);
    return frame;
}

} // namespace VORN
