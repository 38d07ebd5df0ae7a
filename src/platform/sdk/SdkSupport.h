#pragma once

#include "core/UELogMan.h"
#include "files/TextValue.h"
#include "host/activity/Activity.h"
#include "host/text/Strings.h"

// What the sources that talk to the activity share.
namespace UEPlatform {

inline std::string Printed(const std::optional<std::string>& text) {
    return text.value_or("");
}

template <class T>
std::string Printed(const T& value) {
    return TextValue::Print(value);
}

/// Joins the pieces of a log line: a null text is empty, and a flag is "True" or "False".
template <class... Pieces>
std::string Line(const Pieces&... pieces) {
    return (std::string() + ... + Printed(pieces));
}

/// Runs `action`. What it throws is logged as an error after `prefix`, and the answer is then false.
template <class Action>
bool TryOrLogError(const std::string& prefix, Action action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        UELogMan::LogError(prefix + error.what());
        return false;
    }
}

/// The same, logging it as an exception.
template <class Action>
bool TryOrLogException(Action action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

} // namespace UEPlatform
