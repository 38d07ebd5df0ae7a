#pragma once

#include "net/common/OctetsStream.h"

namespace VORN::IO {

class Session;

/// A session's input, from which frames are cut. Used under the session's lock.
class Stream : public Common::OctetsStream {
public:
    /// Has no storage.
    Stream();
    explicit Stream(const Weak<Session>& session, int size = DEFAULT_SIZE);

    Weak<Session> session;
    /// The type of the next frame has not been checked yet.
    bool check_policy = true;
    /// The payload size that came with the checked type.
    int checked_size = 0;

    void reset(bool clearBuffer) override;
    /// Starts afresh, with room for `size` bytes.
    void SetStream(const Weak<Session>& owner, int size);
    void SetSession(const Weak<Session>& owner) { session = owner; }
};

} // namespace VORN::IO
