#include "net/io/Stream.h"

namespace VORN::IO {

Stream::Stream() : OctetsStream(Ref<SharedBytes>()) {}

Stream::Stream(const Weak<Session>& session, int size) : OctetsStream(size), session(session) {}

void Stream::reset(bool clearBuffer) {
    OctetsStream::reset(clearBuffer);
    session.Reset();
    check_policy = true;
    checked_size = 0;
}

void Stream::SetStream(const Weak<Session>& owner, int size) {
    reset(false);
    reserve(size);
    SetSession(owner);
}

} // namespace VORN::IO
