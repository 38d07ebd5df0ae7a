/*
 * Keeps one entry for a name in a plain list searched from the front, with `Add` extending a value
 * and `Set` replacing it.
 */
#include "update/http/HttpHeaders.h"

#include "host/text/Strings.h"

namespace HttpProc {

void HttpHeaders::Add(const std::string& name, const std::string& value) {
    const std::optional<std::string> earlier = Find(name);
    // Adding "a" and then "b" under one name gives "a,b".
    Set(name, earlier ? *earlier + "," + value : value);
}

void HttpHeaders::Set(const std::string& name, const std::string& value) {
    // An existing field keeps its position and the spelling of its name.
    if (const int index = IndexOf(name); index >= 0)
        mFields[index].value = value;
    else
        mFields.Add({name, value});
}

std::optional<std::string> HttpHeaders::Find(const std::string& name) const {
    const int index = IndexOf(name);
    return index >= 0 ? std::optional(mFields[index].value) : std::nullopt;
}

int HttpHeaders::IndexOf(const std::string& name) const {
    for (int i = 0; i < mFields.Count(); ++i) {
        if (Text::EqualsIgnoreCase(mFields[i].name, name))
            return i;
    }
    return -1;
}

} // namespace HttpProc
