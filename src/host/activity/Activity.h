#pragma once

#include "host/object/Basics.h"

#include <variant>

namespace Host {

/// An argument or result of the activity. The first alternative is null: no text, no bytes or no result.
using ActivityValue = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string, Bytes>;

/// The platform's side of the application, with the publisher's SDK behind it. It is called by method name, and answers
/// later with messages to scene objects. A port implements `Invoke`; `DesktopActivity` is the one in use by default.
/// Main thread, except for `Send`.
class Activity : public Object {
public:
    static Ref<Activity> Current();
    /// Null restores the default. Shutdown does too, and drops the waiting messages.
    static void SetCurrent(const Ref<Activity>& activity);

    /// Throws when there is no method of that name for such arguments, or when it fails.
    virtual ActivityValue Invoke(const std::string& method, const List<ActivityValue>& arguments) = 0;

    /// `Call("SDKPay", serverId, ...)`, `Call<bool>("IsInitSucced")`. An absent optional passes as null.
    /// `Result` is `void`, an alternative of `ActivityValue` or an optional one; another kind of answer throws.
    template <class Result = void, class... Arguments>
    Result Call(const std::string& method, const Arguments&... arguments) {
        ActivityValue answer = Invoke(method, List<ActivityValue>{Wrap(arguments)...});
        if constexpr (!std::is_void_v<Result>)
            return Unwrap(method, std::move(answer), std::type_identity<Result>());
    }
    /// A call whose answer is a text or null.
    template <class... Arguments>
    std::optional<std::string> CallText(const std::string& method, const Arguments&... arguments) {
        return Call<std::optional<std::string>>(method, arguments...);
    }

    /// Has `member` of the behaviours on the scene object `receiver` called with `text`: early in the next frame, in
    /// the order sent, and never inside this call. Any thread.
    static void Send(const std::string& receiver, const std::string& member, const std::optional<std::string>& text);

private:
    template <class T>
    static ActivityValue Wrap(const T& value) {
        return value;
    }
    template <class T>
    static ActivityValue Wrap(const std::optional<T>& value) {
        return value ? ActivityValue(*value) : ActivityValue();
    }

    template <class T>
    static T Unwrap(const std::string& method, ActivityValue answer, std::type_identity<T>) {
        if (!std::holds_alternative<T>(answer))
            ThrowWrongResult(method);
        return std::get<T>(std::move(answer));
    }
    template <class T>
    static std::optional<T> Unwrap(const std::string& method, ActivityValue answer,
                                   std::type_identity<std::optional<T>>) {
        if (std::holds_alternative<std::monostate>(answer))
            return std::nullopt;
        return Unwrap(method, std::move(answer), std::type_identity<T>());
    }
    [[noreturn]] static void ThrowWrongResult(const std::string& method);
};

} // namespace Host
