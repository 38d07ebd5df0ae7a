#include "update/manifest/ColonFields.h"

namespace UE::Update {

List<std::string> SplitAtColons(std::string_view line, int mostFields) {
    List<std::string> fields;
    for (size_t colon = line.find(':'); colon != line.npos && fields.Count() + 1 < mostFields; colon = line.find(':')) {
        const size_t blanks = colon > 0 && line.substr(colon - 1).starts_with(" : ") ? 1 : 0;
        fields.Add(std::string(line.substr(0, colon - blanks)));
        line.remove_prefix(colon + 1 + blanks);
    }
    fields.Add(std::string(line));
    return fields;
}

} // namespace UE::Update
