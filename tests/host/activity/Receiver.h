/*
 * Turns messages that arrive by method name into lines of one list, so that a test can check their
 * kind and order together.
 */
#pragma once

#include "host/object/Behaviour.h"

namespace ActivityTests {

/// Notes the messages that it gets, as "name text".
class Receiver : public Host::Behaviour {
public:
    Host::List<std::string> heard;

    UE_MESSAGE void InitSuccessCallBack(const std::string& text) { heard.Add("init " + text); }
    UE_MESSAGE void LoginSuccessCallBack(const std::string& text) { heard.Add("login " + text); }
    UE_MESSAGE void PayFailCallBack(const std::string&) { heard.Add("unpaid"); }
    UE_MESSAGE void ServerSuccessCallBack(const std::string& text) { heard.Add("servers " + text); }
    UE_MESSAGE void IsVideoPlayerFinlish(const std::string&) { heard.Add("video over"); }
    // Throws instead of adding a line, so that a test can see whether the next message is still
    // delivered.
    UE_MESSAGE void Fail(const std::string& text) { throw Host::Error(text); }
};

} // namespace ActivityTests
